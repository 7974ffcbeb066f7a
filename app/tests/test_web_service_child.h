#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/child_process.h"
#include "platform/testing/temp_folder.h"

namespace tovix::app::testing {

// The stand-in web service (test-web-service/) as a child process on a free
// loopback port, with its test routes on and its state in a folder of its
// own. The child is stopped when this goes.
class TestWebServiceChild {
 public:
  TestWebServiceChild();

  // python3 could not be started at all.
  bool pythonMissing() const { return spawnError_ == std::errc::no_such_file_or_directory; }
  // "http://127.0.0.1:<port>" once the service listens; nothing when it did
  // not come up, and then startFailure() says what it printed.
  const std::optional<std::string>& origin() const { return origin_; }
  const std::string& startFailure() const { return startFailure_; }

  // The service's request log so far, one object per request: "method",
  // "path", "status" and "account" (the account whose credential signed it).
  std::vector<nlohmann::json> requests() const;

 private:
  platform::testing::TempFolder state_;
  std::error_code spawnError_;
  std::optional<platform::ChildProcess> child_;
  std::optional<std::string> origin_;
  std::string startFailure_;
};

}  // namespace tovix::app::testing
