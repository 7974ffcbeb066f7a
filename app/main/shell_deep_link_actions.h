#pragma once

#include <functional>
#include <string>

#include "app/deep_link_actions.h"
#include "platform/notification_center.h"

namespace tovix::app {

// What the running program does for a routed link: the dashboard hears of
// it through the program's notifications and comes forward. Signing in from
// a link comes with the account flow; until then such links are refused
// with a line on the console.
class ShellDeepLinkActions final : public DeepLinkActions {
 public:
  ShellDeepLinkActions(platform::NotificationCenter& notifications, std::function<void()> raiseDashboard)
      : notifications_(notifications), raiseDashboard_(std::move(raiseDashboard)) {}

  void forwardTovixUrl(const std::string& url) override;
  void showDashboard() override { raiseDashboard_(); }
  void showMascotsTab() override;
  void startDesktopAuthorization(const DesktopAuthorizationDeepLink& link) override;
  void startSignInCallback(const platform::UrlComponents& url) override;

 private:
  platform::NotificationCenter& notifications_;
  std::function<void()> raiseDashboard_;
};

}  // namespace tovix::app
