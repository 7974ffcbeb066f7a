#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "app/desktop_authorization_deep_link.h"
#include "platform/url_components.h"

namespace tovix::app {

// What a link of one of our schemes asks for.
struct DeepLinkRoute {
  struct DesktopAuthorization {
    DesktopAuthorizationDeepLink link;
  };
  struct SignInCallback {
    platform::UrlComponents url;
  };
  // "billing", "trial" and any "install" link that is no authorization: only
  // navigation, nothing else is read from the link.
  struct MascotPlace {
    std::string host;
  };
  // An "open" link whose code is missing or malformed.
  struct MalformedAuthorization {};
  // No host, or one nobody handles (hosts are compared exactly).
  struct Unrecognised {};

  using Action = std::variant<DesktopAuthorization, SignInCallback, MascotPlace, MalformedAuthorization, Unrecognised>;

  static DeepLinkRoute of(const platform::UrlComponents& url, std::string_view codePrefix);

  Action action;
};

}  // namespace tovix::app
