#include "control/notifications/toast_runtime_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/notifications/control_toast_entry.h"
#include "platform/manual_loop.h"
#include "platform/timer_delay.h"

namespace tovix::control {
namespace {

using platform::Uuid;

class ToastRuntimeRegistryTest : public ::testing::Test {
 protected:
  static ToastNotificationDelivery delivery(double duration, std::string sourceId = "internal",
                                            std::optional<std::string> dedupeKey = std::nullopt,
                                            std::optional<std::string> sessionId = std::nullopt) {
    NotificationMessage message;
    message.id = Uuid::random();
    message.sourceId = std::move(sourceId);
    return {
        .message = message, .sessionId = std::move(sessionId), .duration = duration, .dedupeKey = std::move(dedupeKey)};
  }

  // Shows the toast; its expiries are recorded in `expired`.
  Uuid show(const ToastNotificationDelivery& toast) {
    registry.show(toast, [this](const Uuid& id) { expired.push_back(id); });
    return toast.message.id;
  }

  std::vector<Uuid> liveIds() const {
    std::vector<Uuid> ids;
    for (const auto& state : registry.orderedToasts()) ids.push_back(state.notification.id);
    return ids;
  }

  platform::ManualLoop loop;
  ToastRuntimeRegistry registry{loop, loop.clock()};
  std::vector<Uuid> expired;
};

TEST_F(ToastRuntimeRegistryTest, ExpiresOnceAfterItsDurationOnALaterTurn) {
  const auto start = loop.clock().now();
  const auto id = show(delivery(8));
  const auto& state = registry.toasts().at(id);
  EXPECT_EQ(state.startedAt, start);
  EXPECT_EQ(state.expiresAt, start + 8);

  loop.advance(7.9);
  EXPECT_TRUE(expired.empty());
  loop.advance(0.1);
  EXPECT_EQ(expired, std::vector<Uuid>{id});
  EXPECT_EQ(liveIds(), std::vector<Uuid>{id}) << "the owner removes an expired toast";
  loop.advance(100);
  EXPECT_EQ(expired.size(), 1u);
}

TEST_F(ToastRuntimeRegistryTest, ShortAndUnboundedDurationsGiveBoundedTimers) {
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double duration;
    double fires;
  } cases[] = {
      {0, 0.1}, {-5, 0.1}, {0.05, 0.1}, {std::nan(""), 0.1}, {infinity, platform::kMaxTimerDelay},
      {1e300, platform::kMaxTimerDelay},
  };
  for (const auto& c : cases) {
    expired.clear();
    const auto start = loop.clock().now();
    const auto id = show(delivery(c.duration));
    const auto expiresAt = registry.toasts().at(id).expiresAt;
    if (std::isnan(c.duration)) {
      EXPECT_EQ(expiresAt, start);
    } else {
      EXPECT_EQ(expiresAt, start + c.duration) << "the date keeps the duration asked for";
    }
    loop.advance(c.fires - 0.01);
    EXPECT_TRUE(expired.empty()) << c.duration;
    loop.advance(0.02);
    EXPECT_EQ(expired, std::vector<Uuid>{id}) << c.duration;
    registry.dismiss(id);
  }
}

TEST_F(ToastRuntimeRegistryTest, ADedupeKeyReplacesOnlyTheSameSourcesToast) {
  const auto first = show(delivery(8, "internal", "build"));
  loop.advance(2);
  const auto second = show(delivery(8, "internal", "build"));
  EXPECT_EQ(liveIds(), std::vector<Uuid>{second});
  EXPECT_EQ(registry.toasts().at(second).startedAt, loop.clock().now());

  const auto otherSource = show(delivery(8, "app", "build"));
  const auto noKey = show(delivery(8, "internal"));
  const auto keyAfterNoKey = show(delivery(8, "internal", "other"));
  const auto noKeyAgain = show(delivery(8, "internal"));
  EXPECT_EQ(registry.toasts().size(), 5u);

  loop.advance(8);
  EXPECT_EQ(std::count(expired.begin(), expired.end(), first), 0) << "a replaced toast ends silently";
  EXPECT_EQ(expired, (std::vector<Uuid>{second, otherSource, noKey, keyAfterNoKey, noKeyAgain}));
}

TEST_F(ToastRuntimeRegistryTest, EndsPerSessionAndAllWithoutExpiring) {
  const auto a1 = show(delivery(8, "internal", std::nullopt, "a"));
  const auto none = show(delivery(8));
  const auto a2 = show(delivery(8, "app", std::nullopt, "a"));
  const auto b = show(delivery(8, "app", std::nullopt, "b"));

  EXPECT_FALSE(registry.dismissForSession("c"));
  EXPECT_EQ(registry.toasts().size(), 4u);
  EXPECT_TRUE(registry.dismissForSession("a"));
  EXPECT_EQ(registry.toasts().count(a1) + registry.toasts().count(a2), 0u);
  EXPECT_FALSE(registry.dismiss(a1));
  EXPECT_TRUE(registry.dismiss(b));
  EXPECT_EQ(liveIds(), std::vector<Uuid>{none});

  show(delivery(8));
  show(delivery(8));
  registry.clear();
  EXPECT_TRUE(registry.toasts().empty());
  loop.advance(20);
  EXPECT_TRUE(expired.empty());
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(ToastRuntimeRegistryTest, EntriesComeOldestFirst) {
  EXPECT_EQ(registry.oldestToastId(), std::nullopt);
  const auto older = show(delivery(8));
  loop.advance(1);
  const auto newer = show(delivery(8));
  EXPECT_EQ(registry.oldestToastId(), older);

  apps::TovixSurfaceLifecycleIdentity identity{apps::TovixSurfaceIdentity::slot("app", "toast"), "p1"};
  auto withIdentity = delivery(3, "app", "k", "s");
  withIdentity.lifecycleIdentity = identity;
  loop.advance(1);
  const auto third = show(withIdentity);

  const auto entries = orderedToastEntries(registry);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].notification.id, older);
  EXPECT_EQ(entries[1].notification.id, newer);
  EXPECT_EQ(entries[2], (ControlToastEntry{withIdentity.message, loop.clock().now(), loop.clock().now() + 3, "s",
                                           identity}));
  EXPECT_EQ(entries[2].notification.id, third);
}

}  // namespace
}  // namespace tovix::control
