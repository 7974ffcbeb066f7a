#pragma once

#include "app/menu_bar_panel_context.h"
#include "control/notifications/notification_message.h"

namespace tovix::app {

// What the menu-bar panel's buttons do. Holds only the context it was given. Main thread only.
class MenuBarPanelActions {
 public:
  static constexpr const char* kSurface = "menu_bar";

  explicit MenuBarPanelActions(MenuBarPanelContext& context) : context_(context) {}

  // Answers a request as the menu bar's click, or shortcut when one is being handled; the previous response origin
  // is back in place when this returns.
  void decide(control::PermissionDecision decision, const control::NotificationMessage& message);
  // Marks the whole inbox read and records how many were unread.
  void markAllAsRead();
  // Marks the notification read, then brings its agent's terminal forward when it can, else the dashboard.
  void openRecent(const control::NotificationMessage& message);
  // Brings the terminal of an agent that answers there forward, and records whether that worked.
  void openTerminal(const control::NotificationMessage& message);
  void focusSession(const std::string& sessionId);
  void showDashboard();
  void installUpdate();

  diagnostics::AnalyticsProperties analyticsProperties(const control::NotificationMessage& message) const;
  // `properties` with where opening the notification leads: "terminal" or "window".
  static diagnostics::AnalyticsProperties openedProperties(diagnostics::AnalyticsProperties properties,
                                                           bool opensTerminal);

 private:
  MenuBarPanelContext& context_;
};

}  // namespace tovix::app
