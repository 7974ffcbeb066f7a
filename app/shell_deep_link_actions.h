#pragma once

#include <functional>
#include <string>

#include "app/deep_link_actions.h"
#include "platform/notification_center.h"

namespace tovix::app {

// What the running program does for a routed link: the dashboard hears of
// it through the program's notifications and comes forward; a sign-in
// callback goes to the account flow.
class ShellDeepLinkActions final : public DeepLinkActions {
 public:
  ShellDeepLinkActions(platform::NotificationCenter& notifications, std::function<void()> raiseDashboard,
                       std::function<void(std::string url)> handleAuthCallback)
      : notifications_(notifications),
        raiseDashboard_(std::move(raiseDashboard)),
        handleAuthCallback_(std::move(handleAuthCallback)) {}

  void forwardTovixUrl(const std::string& url) override;
  void showDashboard() override { raiseDashboard_(); }
  void showMascotsTab() override;
  void startDesktopAuthorization(const DesktopAuthorizationDeepLink& link) override;
  void startSignInCallback(const platform::UrlComponents& url) override;

 private:
  platform::NotificationCenter& notifications_;
  std::function<void()> raiseDashboard_;
  std::function<void(std::string url)> handleAuthCallback_;
};

}  // namespace tovix::app
