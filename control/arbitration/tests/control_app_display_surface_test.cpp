#include "control/arbitration/control_app_display_surface.h"

#include <gtest/gtest.h>

#include <limits>

#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::control {
namespace {

using apps::TovixAppSurfaceAttentionMode;

AppDisplayRequest request(std::string title, double priority = 50, std::optional<platform::Date> expiresAt = {},
                          platform::Date updatedAt = 1'750'000'000.0) {
  AppDisplayRequest result;
  result.title = std::move(title);
  result.priority = priority;
  result.expiresAt = expiresAt;
  result.updatedAt = updatedAt;
  return result;
}

apps::TovixSurfaceLifecycleIdentity presentation(const std::string& app, const std::string& id) {
  return {apps::TovixSurfaceIdentity::slot(app, "status"), id};
}

class ControlAppDisplaySurfaceTest : public ::testing::Test {
 protected:
  platform::Date now() const { return loop_.clock().now(); }
  std::optional<std::string> activeTitle() const {
    const auto state = surface_->displayState();
    return state.activeItem ? std::optional(state.activeItem->title) : std::nullopt;
  }
  void claim(const std::string& appId, AppAttentionMode mode, double priority) {
    channel_.set({.appId = appId, .attentionMode = mode, .attentionPriority = priority, .updatedAt = now()});
  }

  diagnostics::testing::RecordingTimeline timeline_;
  mutable platform::ManualLoop loop_;
  AppControlStateChannel channel_;
  std::shared_ptr<ControlAppDisplaySurface> surface_ = ControlAppDisplaySurface::create(
      channel_, loop_.clock(), ControlAppDisplaySurface::expiryTasksOn(loop_));
  int callbacks_ = 0;

  void SetUp() override { surface_->onStateChanged = [this] { ++callbacks_; }; }
};

TEST_F(ControlAppDisplaySurfaceTest, ItemExpiresOnTimeAndClearStopsTheWait) {
  surface_->publish(request("focus", 50, now() + 90), "timer");
  EXPECT_EQ(activeTitle(), "focus");
  loop_.advance(89.5);
  EXPECT_EQ(activeTitle(), "focus");
  loop_.advance(0.5);
  EXPECT_EQ(activeTitle(), std::nullopt);
  EXPECT_EQ(surface_->revision(), 2);
  EXPECT_EQ(callbacks_, 2);
  EXPECT_EQ(loop_.activeTimers(), 0u);

  surface_->publish(request("focus", 50, now() + 10), "timer");
  surface_->clear("timer");
  surface_->clear("timer");  // nothing left: no change
  EXPECT_EQ(loop_.activeTimers(), 0u);
  EXPECT_EQ(surface_->revision(), 4);
  EXPECT_EQ(callbacks_, 4);
}

TEST_F(ControlAppDisplaySurfaceTest, PastExpiryIsStoredButNeverShownAndGoesAtOnce) {
  surface_->publish(request("late", 50, now() - 5), "timer");
  EXPECT_EQ(surface_->revision(), 1);
  EXPECT_EQ(activeTitle(), std::nullopt);
  loop_.advance(0);
  EXPECT_EQ(surface_->revision(), 2);
  EXPECT_EQ(callbacks_, 2);
}

TEST_F(ControlAppDisplaySurfaceTest, RepublishingRestartsTheWaitFromTheNewItem) {
  surface_->publish(request("first", 50, now() + 10), "timer");
  loop_.advance(5);
  surface_->publish(request("second", 50, now() + 10), "timer");
  loop_.advance(6);  // past the first item's expiry
  EXPECT_EQ(activeTitle(), "second");
  EXPECT_EQ(surface_->revision(), 2);
  loop_.advance(4);
  EXPECT_EQ(activeTitle(), std::nullopt);
  EXPECT_EQ(surface_->revision(), 3);
}

TEST_F(ControlAppDisplaySurfaceTest, FarAndNonFiniteExpiryDelaysAreClamped) {
  // 400 years ahead overflows a 64-bit count of nanoseconds; infinity and NaN
  // are no times at all. None may wrap round into an early or failing wait.
  const double farAhead = now() + 400 * 365.25 * 86400;
  surface_->publish(request("far", 50, farAhead), "far");
  surface_->publish(request("forever", 40, std::numeric_limits<double>::infinity()), "forever");
  surface_->publish(request("nan", 30, std::numeric_limits<double>::quiet_NaN()), "nan");
  loop_.advance(0);  // NaN compares as passed: gone at once
  EXPECT_EQ(surface_->revision(), 4);

  loop_.advance(30 * 86400.0);  // several clamped waits re-arm on the way
  EXPECT_EQ(activeTitle(), "far");
  EXPECT_EQ(surface_->revision(), 4);
  EXPECT_EQ(loop_.activeTimers(), 2u);
}

TEST_F(ControlAppDisplaySurfaceTest, ExpiryWaitReArmsWhenTheClampedWaitEndsEarly) {
  surface_->publish(request("month", 50, now() + 30 * 86400.0), "timer");
  loop_.advance(30 * 86400.0 - 1);
  EXPECT_EQ(activeTitle(), "month");
  loop_.advance(1);
  EXPECT_EQ(activeTitle(), std::nullopt);
  EXPECT_EQ(surface_->revision(), 2);
}

TEST_F(ControlAppDisplaySurfaceTest, PendingExpiryNeverOutlivesTheSurface) {
  surface_->publish(request("focus", 50, now() + 10), "timer");
  surface_.reset();
  EXPECT_EQ(loop_.activeTimers(), 0u);
  loop_.advance(20);
}

TEST_F(ControlAppDisplaySurfaceTest, ActiveItemByPriorityThenUpdateThenAppId) {
  const struct {
    const char* name;
    AppDisplayRequest a;
    AppDisplayRequest b;
    const char* active;
  } cases[] = {
      {"priority", request("a", 60, {}, 1), request("b", 50, {}, 2), "a"},
      {"later update", request("a", 50, {}, 1), request("b", 50, {}, 2), "b"},
      {"smaller app id", request("a", 50, {}, 1), request("b", 50, {}, 1), "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    surface_->publish(c.a, "app-a");
    surface_->publish(c.b, "app-b");
    EXPECT_EQ(activeTitle(), c.active);
  }
}

TEST_F(ControlAppDisplaySurfaceTest, FocusedAppWithoutAnItemHidesTheOthers) {
  surface_->publish(request("b"), "app-b");
  claim("app-a", AppAttentionMode::focused, 50);
  EXPECT_EQ(activeTitle(), std::nullopt);
  EXPECT_EQ(surface_->surfaceParticipation(), std::nullopt);
}

TEST_F(ControlAppDisplaySurfaceTest, ParticipationTakesTheOwnersAttention) {
  auto item = request("work", 40);
  item.lifecycleIdentity = presentation("work", "p1");
  surface_->publish(item, "work");

  auto participation = surface_->surfaceParticipation();
  ASSERT_TRUE(participation);
  EXPECT_EQ(participation->id, "host.app-display");
  EXPECT_EQ(participation->archetype, apps::TovixSurfaceArchetype::hud);
  EXPECT_EQ(participation->cardinality, apps::TovixSurfaceCardinality::one());
  EXPECT_EQ(participation->attention,
            (apps::TovixSurfaceAttention{TovixAppSurfaceAttentionMode::background, 40}));
  EXPECT_EQ(participation->lifecycleIdentity, presentation("work", "p1"));

  claim("work", AppAttentionMode::exclusive, 70);
  participation = surface_->surfaceParticipation();
  ASSERT_TRUE(participation);
  EXPECT_EQ(participation->attention, (apps::TovixSurfaceAttention{TovixAppSurfaceAttentionMode::exclusive, 70}));

  // A priority outside the attention range is brought into it.
  surface_->publish(request("loud", 250), "work");
  EXPECT_EQ(surface_->surfaceParticipation()->attention.priority, 100);
}

TEST_F(ControlAppDisplaySurfaceTest, EveryParticipationReadTellsTheSelectionTracker) {
  EXPECT_EQ(surface_->surfaceParticipation(), std::nullopt);
  auto shown = request("shown", 60);
  shown.lifecycleIdentity = presentation("a", "p1");
  auto hidden = request("hidden", 50);
  hidden.lifecycleIdentity = presentation("b", "p2");
  surface_->publish(shown, "a");
  surface_->publish(hidden, "b");
  surface_->surfaceParticipation();

  const auto events = timeline_.records("surface.projection.selection.changed");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["source"], "host-status-selector");
  EXPECT_EQ(events[0]["surface_presentation_id"], "p1");
  EXPECT_EQ(events[1]["reason"], "projection_not_selected");
  EXPECT_EQ(timeline_.records("control.arbitration.resolved").size(), 2u);
}

}  // namespace
}  // namespace tovix::control
