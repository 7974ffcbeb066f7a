#include "apps/runtime/app_runtime_notification_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/surface_layout/tovix_surface_projection_scope.h"
#include "platform/clock.h"

namespace tovix::apps {
namespace {

class RecordingBackend final : public control::NotificationChannelBackend {
 public:
  void persistToastNotification(const control::ToastNotificationDelivery& delivery) override {
    shown.push_back(delivery);
  }
  void dismissToastNotification(const platform::Uuid& id) override { dismissed.push_back(id); }
  void dismissToastNotificationsForSession(const std::string&) override {}

  std::vector<control::ToastNotificationDelivery> shown;
  std::vector<platform::Uuid> dismissed;
};

TEST(AppRuntimeNotificationControlTest, ToastsCarryTheAppAndTheProjectionTheyAreShownIn) {
  platform::ManualClock clock(1000);
  auto backend = std::make_shared<RecordingBackend>();
  control::NotificationChannel channel(backend, clock);
  const auto context = AppRuntimeNotificationControl(channel).context("reminders");

  const auto identity = TovixSurfaceLifecycleIdentity{TovixSurfaceIdentity::slot("reminders", "tovix.toast"), "p1"};
  const auto id = TovixSurfaceProjectionScope::withValue(identity, [&] {
    return context.showToastHandler(
        {.title = "Stretch", .body = "Now", .sessionId = "s", .durationSeconds = 4, .dedupeKey = "k"});
  });

  ASSERT_TRUE(id);
  ASSERT_EQ(backend->shown.size(), 1u);
  const auto& toast = backend->shown[0];
  EXPECT_EQ(toast.message.id, *id);
  EXPECT_EQ(toast.message.sourceId, "reminders");
  EXPECT_EQ(toast.sessionId, "s");
  EXPECT_EQ(toast.duration, 4);
  EXPECT_EQ(toast.dedupeKey, "k");
  EXPECT_EQ(toast.lifecycleIdentity, identity);

  context.dismissToastHandler(*id);
  EXPECT_EQ(backend->dismissed, std::vector<platform::Uuid>{*id});

  backend.reset();
  context.dismissToastHandler(*id);  // the store is gone: nothing to reach
  EXPECT_TRUE(context.showToastHandler({.title = "Later"}));
}

}  // namespace
}  // namespace tovix::apps
