#pragma once

#include <string>

#include "app/desktop_authorization_deep_link.h"
#include "platform/url_components.h"

namespace tovix::app {

// What the shell does for a routed link. Each call returns at once: the
// flows it starts run as tasks of their own on the main loop.
class DeepLinkActions {
 public:
  virtual ~DeepLinkActions() = default;

  // Posts "tovix.handleTovixURL" with the URL, for the dashboard window.
  virtual void forwardTovixUrl(const std::string& url) = 0;
  // Brings the dashboard window forward, with no entrypoint.
  virtual void showDashboard() = 0;
  // Posts "tovix.ui.showMascotsTab".
  virtual void showMascotsTab() = 0;
  virtual void startDesktopAuthorization(const DesktopAuthorizationDeepLink& link) = 0;
  virtual void startSignInCallback(const platform::UrlComponents& url) = 0;
};

}  // namespace tovix::app
