#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/url_components.h"

namespace tovix::app {

// A one-time desktop authorization link from the web service:
// "<scheme>://open?code=<code>[&play=1]" or
// "<scheme>://install/marketplace?token=<code>[&play=1]".
struct DesktopAuthorizationDeepLink {
  static constexpr std::size_t kMaxCodeLength = 128;
  // The setting that holds the web service's code prefix; without it no
  // authorization link is taken.
  static constexpr const char* kCodePrefixKey = "desktop_authorization_code_prefix";

  // The code must start with `codePrefix` (the web service's marker of these
  // codes) and be at most kMaxCodeLength unreserved URL characters.
  static std::optional<DesktopAuthorizationDeepLink> parse(const platform::UrlComponents& url,
                                                           std::string_view codePrefix);

  std::string code;
  bool play = false;

  bool operator==(const DesktopAuthorizationDeepLink&) const = default;
};

}  // namespace tovix::app
