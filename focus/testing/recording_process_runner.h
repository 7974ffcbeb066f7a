#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace tovix::focus::testing {

// Runs nothing: records each request's arguments and answers with an exit
// status.
class RecordingProcessRunner final : public platform::ProcessRunner {
 public:
  platform::ProcessResult run(const platform::ProcessRequest& request) const override {
    std::lock_guard lock(mutex_);
    runs.push_back(request.arguments);
    timeouts.push_back(request.timeoutSeconds);
    platform::ProcessResult result{.exitCode = exitCode};
    if (!request.arguments.empty() && request.arguments.back() == "--version") result.standardOutput.bytes = version;
    return result;
  }

  int exitCode = 0;
  // What every program answers to "--version".
  std::string version;
  mutable std::vector<std::vector<std::string>> runs;
  mutable std::vector<double> timeouts;

 private:
  mutable std::mutex mutex_;
};

}  // namespace tovix::focus::testing
