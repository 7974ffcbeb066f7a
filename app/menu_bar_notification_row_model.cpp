#include "app/menu_bar_notification_row_model.h"

namespace tovix::app {

MenuBarNotificationRowModel MenuBarNotificationRowModel::make(const control::NotificationMessage& notification,
                                                              const TimeFormatting& timeFormatting) {
  return {.id = notification.id,
          .title = notification.title,
          .body = notification.body,
          .relativeTime = timeFormatting.relativeTimeString(notification.createdAt),
          .showsUnreadDot = !notification.isRead,
          .opacity = notification.isRead ? 0.8 : 1.0,
          .accessibilityLabel = "Open notification " + notification.title};
}

}  // namespace tovix::app
