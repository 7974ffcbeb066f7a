#include "control/arbitration/app_display_arbiter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "control/arbitration/app_display_request.h"
#include "platform/clock.h"

namespace tovix::control {
namespace {

AppDisplayItem item(std::string appId, double priority, platform::Date updatedAt,
                    std::optional<platform::Date> expiresAt = std::nullopt) {
  AppDisplayItem item;
  item.appId = std::move(appId);
  item.title = "Focus";
  item.priority = priority;
  item.updatedAt = updatedAt;
  item.expiresAt = expiresAt;
  return item;
}

std::optional<std::string> activeApp(const std::vector<AppDisplayItem>& items, platform::Date now,
                                     const ResolvedAppAttention& attention = ResolvedAppAttention::unowned()) {
  const auto state = AppDisplayArbiter::resolve(items, attention, now);
  if (!state.activeItem) return std::nullopt;
  return state.activeItem->appId;
}

TEST(AppDisplayArbiterTest, PicksOneItemByPriorityThenRecencyThenAppId) {
  struct Case {
    const char* name;
    std::vector<AppDisplayItem> items;
    std::optional<std::string> active;
  };
  const Case cases[] = {
      {"no items", {}, std::nullopt},
      {"higher priority", {item("a", 10, 5), item("b", 20, 1)}, "b"},
      {"later update at equal priority", {item("a", 10, 1), item("b", 10, 2)}, "b"},
      {"smaller app id at equal priority and time", {item("b", 10, 1), item("a", 10, 1)}, "a"},
      {"a priority that is not a number ranks last", {item("a", std::nan(""), 9), item("b", 0, 1)}, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(activeApp(c.items, 100), c.active);
  }
}

TEST(AppDisplayArbiterTest, HidesAnItemFromTheInstantOfItsExpiry) {
  platform::ManualClock clock;
  const auto start = clock.now();
  const std::vector<AppDisplayItem> items{item("timer", 90, start, start + 10), item("music", 10, start)};

  EXPECT_EQ(activeApp(items, clock.now()), "timer");
  clock.advance(9.999);
  EXPECT_EQ(activeApp(items, clock.now()), "timer");
  clock.setNow(start + 10);
  EXPECT_EQ(activeApp(items, clock.now()), "music");
  EXPECT_EQ(activeApp({items[0]}, clock.now()), std::nullopt);
}

TEST(AppDisplayArbiterTest, ShowsOnlyTheOwnersItemWhileAttentionIsHeld) {
  const std::vector<AppDisplayItem> items{item("b", 10, 1)};
  const ResolvedAppAttention focusedOnA{"a", AppAttentionMode::focused, 50, "session"};
  EXPECT_EQ(activeApp(items, 0, focusedOnA), std::nullopt);
  EXPECT_EQ(activeApp({item("a", 1, 1), item("b", 99, 1)}, 0, focusedOnA), "a");
  EXPECT_EQ(activeApp(items, 0, ResolvedAppAttention::unowned()), "b");
}

TEST(AppDisplayRequestTest, WithLifecycleIdentityClampsProgressAndReplacesTheIdentity) {
  const apps::TovixSurfaceLifecycleIdentity identity{apps::TovixSurfaceIdentity::slot("timer", "tovix.status"), "p1"};
  struct Case {
    std::optional<double> progress;
    std::optional<double> clamped;
  };
  const Case cases[] = {{1.7, 1.0}, {-0.2, 0.0}, {std::nan(""), 0.0}, {0.4, 0.4}, {std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    AppDisplayRequest request;
    request.title = "Focus";
    request.progress = c.progress;
    const auto stamped = request.withLifecycleIdentity(identity);
    EXPECT_EQ(stamped.progress, c.clamped);
    EXPECT_EQ(stamped.lifecycleIdentity, identity);
    EXPECT_EQ(stamped.title, "Focus");
  }
  AppDisplayRequest stamped;
  stamped.lifecycleIdentity = identity;
  EXPECT_EQ(stamped.withLifecycleIdentity(std::nullopt).lifecycleIdentity, std::nullopt);
}

TEST(AppDisplayCountdownTest, ToneBuildsOnlyFromItsRawTexts) {
  EXPECT_EQ(appDisplayCountdownToneFromRawValue("work"), AppDisplayCountdown::Tone::work);
  EXPECT_EQ(appDisplayCountdownToneFromRawValue("rest"), AppDisplayCountdown::Tone::rest);
  EXPECT_EQ(appDisplayCountdownToneFromRawValue("Work"), std::nullopt);
}

}  // namespace
}  // namespace tovix::control
