#include "server/request_guard.h"

#include <string_view>

#include "platform/text.h"
#include "platform/http_response.h"

namespace tovix::server {

namespace {

bool isLoopbackHost(std::string_view host) {
  const auto colon = host.rfind(':');
  if (colon != std::string_view::npos) {
    const auto port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return false;
    host = host.substr(0, colon);
  }
  return host == "127.0.0.1" || platform::lowercasedForMatching(host) == "localhost";
}

}  // namespace

std::optional<std::string> requestRefusal(const HttpRequest& request) {
  const bool fromBrowser = headerValue(request.headerBlock, "origin").has_value();
  const auto host = headerValue(request.headerBlock, "host");
  if (fromBrowser || (host && !isLoopbackHost(*host))) return platform::plainResponse("403 Forbidden", "Forbidden");
  return std::nullopt;
}

}  // namespace tovix::server
