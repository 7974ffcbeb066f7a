#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovix::platform {

// A request for the HTTP client: the method as it is to be sent, the whole
// URL, headers in the order they were set, and the body.
struct HttpClientRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Bounds the whole transfer. There is no local cache to bypass.
  double timeoutSeconds = 60;

  // Sets a header, replacing one of the same name in any letter case.
  void setHeader(std::string_view name, std::string value);
  // The header's value, or nullptr.
  const std::string* header(std::string_view name) const;
};

}  // namespace tovix::platform
