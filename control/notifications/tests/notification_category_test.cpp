#include "control/notifications/notification_category.h"

#include <gtest/gtest.h>

namespace tovix::control {
namespace {

TEST(NotificationCategory, RawTextsRoundTrip) {
  for (const auto category : kAllNotificationCategories) {
    EXPECT_EQ(notificationCategoryFromRawValue(rawValue(category)), category);
  }
  EXPECT_EQ(rawValue(NotificationCategory::taskCompleted), "task_completed");
  EXPECT_EQ(rawValue(NotificationCategory::pluginNotification), "plugin_notification");
  EXPECT_EQ(notificationCategoryFromRawValue("taskCompleted"), std::nullopt);
}

}  // namespace
}  // namespace tovix::control
