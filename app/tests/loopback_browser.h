#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tovix::app::testing {

// The test's browser for a web service on the loopback: it opens a page and,
// as a browser hands a link of another program's scheme over to the desktop,
// takes the target of a redirect instead of following it.
class LoopbackBrowser {
 public:
  // `origin` is "http://127.0.0.1:<port>".
  explicit LoopbackBrowser(std::string origin);

  // The Location of the 302 that GET `url` answers; nothing for a URL of
  // another origin or any other answer.
  std::optional<std::string> redirectTarget(const std::string& url) const;

 private:
  std::string origin_;
  std::uint16_t port_ = 0;
};

}  // namespace tovix::app::testing
