#pragma once

#include <utility>

#include "platform/process_runner.h"

namespace tovix::platform::testing {

// Answers every run with a set result, starting nothing, and remembers the
// last request.
class CannedProcessRunner final : public ProcessRunner {
 public:
  explicit CannedProcessRunner(ProcessResult result) : result_(std::move(result)) {}
  ProcessResult run(const ProcessRequest& request) const override {
    lastRequest = request;
    return result_;
  }

  mutable ProcessRequest lastRequest;

 private:
  ProcessResult result_;
};

}  // namespace tovix::platform::testing
