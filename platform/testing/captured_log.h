#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace tovix::platform::testing {

// Collects every log and console line written while it lives.
class CapturedLog {
 public:
  CapturedLog();

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view text) const;

 private:
  std::vector<std::string> lines_;
  LogCapture capture_;
};

}  // namespace tovix::platform::testing
