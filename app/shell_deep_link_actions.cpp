#include "app/shell_deep_link_actions.h"

#include "app/deep_link_router.h"
#include "platform/log.h"

namespace tovix::app {

void ShellDeepLinkActions::forwardTovixUrl(const std::string& url) {
  notifications_.post(DeepLinkRouter::kForwardedUrlNotification, {{"url", url}});
}

void ShellDeepLinkActions::showMascotsTab() { notifications_.post("tovix.ui.showMascotsTab"); }

void ShellDeepLinkActions::startDesktopAuthorization(const DesktopAuthorizationDeepLink&) {
  platform::consoleLine("desktop authorization links are not handled yet");
}

void ShellDeepLinkActions::startSignInCallback(const platform::UrlComponents& url) { handleAuthCallback_(url.text()); }

}  // namespace tovix::app
