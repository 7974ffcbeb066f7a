#include "app/desktop_authorization_deep_link.h"

#include <algorithm>

#include "app/tovix_url_scheme.h"

namespace tovix::app {
namespace {

std::optional<std::string> codeOf(const platform::UrlComponents& url) {
  const auto& host = url.host();
  if (host == "open") return url.firstQueryValue("code");
  const auto segments = url.pathSegments();
  if (host == "install" && !segments.empty() && segments.front() == "marketplace") return url.firstQueryValue("token");
  return std::nullopt;
}

bool isCodeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::optional<DesktopAuthorizationDeepLink> DesktopAuthorizationDeepLink::parse(const platform::UrlComponents& url,
                                                                                std::string_view codePrefix) {
  if (!isTovixUrlScheme(url.scheme())) return std::nullopt;
  auto code = codeOf(url);
  // Without the service's prefix no code can be told apart: none is accepted.
  if (codePrefix.empty() || !code || !code->starts_with(codePrefix) || code->size() > kMaxCodeLength ||
      !std::all_of(code->begin(), code->end(), isCodeCharacter)) {
    return std::nullopt;
  }
  const auto play = url.firstQueryValue("play");
  return DesktopAuthorizationDeepLink{std::move(*code), play == "1" || play == "true"};
}

}  // namespace tovix::app
