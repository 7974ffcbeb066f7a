#include "app/tests/loopback_browser.h"

#include <charconv>
#include <string_view>

#include "server/testing/loopback_client.h"

namespace tovix::app::testing {

namespace {

constexpr double kAnswerTimeoutSeconds = 20;
constexpr std::string_view kScheme = "http://";

// The value of the header `name` (written as the service writes it) in the
// head of `answer`.
std::optional<std::string> headerValue(const std::string& answer, const std::string& name) {
  const auto headEnd = answer.find("\r\n\r\n");
  const auto start = answer.find("\r\n" + name + ": ");
  if (start == std::string::npos || start > headEnd) return std::nullopt;
  const auto valueStart = start + name.size() + 4;
  return answer.substr(valueStart, answer.find("\r\n", valueStart) - valueStart);
}

}  // namespace

LoopbackBrowser::LoopbackBrowser(std::string origin) : origin_(std::move(origin)) {
  const auto portStart = origin_.rfind(':') + 1;
  std::from_chars(origin_.data() + portStart, origin_.data() + origin_.size(), port_);
}

std::optional<std::string> LoopbackBrowser::redirectTarget(const std::string& url) const {
  if (!url.starts_with(origin_ + "/")) return std::nullopt;
  server::testing::LoopbackClient connection(port_);
  if (!connection.connected()) return std::nullopt;
  connection.send("GET " + url.substr(origin_.size()) + " HTTP/1.1\r\nHost: " + origin_.substr(kScheme.size()) +
                  "\r\nConnection: close\r\n\r\n");
  const auto answer = connection.readToClose(kAnswerTimeoutSeconds);
  if (!answer || !answer->starts_with("HTTP/1.1 302 ")) return std::nullopt;
  return headerValue(*answer, "Location");
}

}  // namespace tovix::app::testing
