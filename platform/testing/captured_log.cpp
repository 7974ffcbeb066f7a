#include "platform/testing/captured_log.h"

#include <algorithm>

namespace tovix::platform::testing {

CapturedLog::CapturedLog() : capture_([this](LogStream, const std::string& line) { lines_.push_back(line); }) {}

bool CapturedLog::contains(std::string_view text) const {
  return std::ranges::any_of(lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace tovix::platform::testing
