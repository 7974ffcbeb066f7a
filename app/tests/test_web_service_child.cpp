#include "app/tests/test_web_service_child.h"

#include <poll.h>
#include <unistd.h>

#include <fstream>

namespace tovix::app::testing {

namespace {

constexpr int kStartTimeoutMilliseconds = 20'000;

// What `fd` gives until its first line ends, the stream ends or nothing comes
// for the time-out.
std::string textUntilFirstLineEnd(int fd) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  char buffer[256];
  while (text.find('\n') == std::string::npos && poll(&ready, 1, kStartTimeoutMilliseconds) == 1) {
    const auto count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// Whatever `fd` holds right now.
std::string availableText(int fd) {
  std::string text;
  char buffer[256];
  for (auto count = read(fd, buffer, sizeof buffer); count > 0; count = read(fd, buffer, sizeof buffer)) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

}  // namespace

TestWebServiceChild::TestWebServiceChild()
    : child_(platform::ChildProcess::spawn(
          {.arguments = {"python3", TOVIX_TEST_WEB_SERVICE_DIR, "--port", "0", "--state", state_.path().string(),
                         "--test-control"},
           .environment = {{"PYTHONDONTWRITEBYTECODE", "1"}}},
          spawnError_)) {
  if (!child_) {
    startFailure_ = "python3 could not start: " + spawnError_.message();
    return;
  }
  const std::string printed = textUntilFirstLineEnd(child_->output().get());
  const auto lineEnd = printed.find('\n');
  if (lineEnd == std::string::npos || !printed.starts_with("http://127.0.0.1:")) {
    startFailure_ =
        "the service printed \"" + printed + "\" and \"" + availableText(child_->errorOutput().get()) + "\"";
    return;
  }
  origin_ = printed.substr(0, lineEnd);
}

std::vector<nlohmann::json> TestWebServiceChild::requests() const {
  std::vector<nlohmann::json> entries;
  std::ifstream log(state_ / "requests.jsonl");
  for (std::string line; std::getline(log, line);) entries.push_back(nlohmann::json::parse(line));
  return entries;
}

}  // namespace tovix::app::testing
