#include "app/deep_link_route.h"

namespace tovix::app {

DeepLinkRoute DeepLinkRoute::of(const platform::UrlComponents& url, std::string_view codePrefix) {
  if (auto link = DesktopAuthorizationDeepLink::parse(url, codePrefix)) return {DesktopAuthorization{std::move(*link)}};
  const auto& host = url.host();
  if (host == "billing" || host == "install" || host == "trial") return {MascotPlace{*host}};
  if (host == "open") return {MalformedAuthorization{}};
  if (host == "auth") return {SignInCallback{url}};
  return {Unrecognised{}};
}

}  // namespace tovix::app
