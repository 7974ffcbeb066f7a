#pragma once

#include <optional>
#include <string>

#include "app/time_formatting.h"
#include "control/notifications/notification_message.h"

namespace tovix::app {

// What one recent notification's row in the menu-bar panel shows. Read rows lose their unread dot and are dimmed.
struct MenuBarNotificationRowModel {
  platform::Uuid id;
  std::string title;
  std::optional<std::string> body;
  std::string relativeTime;
  bool showsUnreadDot = false;
  double opacity = 1.0;
  std::string accessibilityLabel;

  static MenuBarNotificationRowModel make(const control::NotificationMessage& notification,
                                          const TimeFormatting& timeFormatting);
};

}  // namespace tovix::app
