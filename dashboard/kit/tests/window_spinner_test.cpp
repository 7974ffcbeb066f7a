#include "dashboard/kit/window_spinner.h"

#include <gtest/gtest.h>

#include <numbers>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "platform/clock.h"
#include "ui/appearance_tracker.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using testing::modifierOf;

TEST(WindowSpinnerTest, LineWidthIsASeventhOfTheSizeAndAtLeastTwo) {
  EXPECT_EQ((WindowSpinner{28, WindowColor::ink}.lineWidth()), 4);
  EXPECT_EQ((WindowSpinner{14, WindowColor::ink}.lineWidth()), 2);
  EXPECT_EQ((WindowSpinner{10, WindowColor::ink}.lineWidth()), 2);
}

struct Turn {
  double radians = -1;
  std::optional<ui::Animation> animation;
};

// How the spinner is drawn once it was shown: its window lays it out again after it appeared.
Turn turnOf(bool snapshot, bool reduceMotion) {
  ui::Environment environment;
  environment.set(windowSnapshotMode, snapshot);
  environment.set(ui::accessibilityReduceMotion, reduceMotion);
  ui::testing::FixedTextMeasurer measurer;
  ui::ViewStates states;
  ui::AppearanceTracker appearance;
  const auto lay = [&] {
    return ui::layout(WindowSpinner{28, WindowColor::orange}.view(), {100, 100}, measurer, environment, &states);
  };
  appearance.update(lay());
  const ui::LayoutTree tree = lay();
  Turn turn;
  for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
    if (const auto* r = modifierOf<ui::modifier::Rotation>(*n)) turn.radians = r->radians;
    if (const auto* a = modifierOf<ui::modifier::Animated>(*n); a && a->value == "turning")
      turn.animation = a->animation;
  }
  const ui::LayoutNode* ring = tree.find(ui::query::accessibilityLabel("Working"));
  EXPECT_NE(ring, nullptr);
  return turn;
}

TEST(WindowSpinnerTest, TurnsOnceEveryPointNineSecondsUnlessHeldStill) {
  const Turn live = turnOf(false, false);
  EXPECT_DOUBLE_EQ(live.radians, 2 * std::numbers::pi);
  ASSERT_TRUE(live.animation.has_value());
  // Where the drawing stands as the clock moves on from when it was shown.
  platform::ManualClock clock;
  const double shownAt = clock.uptime();
  clock.advance(0.45);
  EXPECT_NEAR(live.radians * live.animation->progress(clock.uptime() - shownAt), std::numbers::pi, 1e-9);
  clock.advance(0.9);
  EXPECT_NEAR(live.radians * live.animation->progress(clock.uptime() - shownAt), std::numbers::pi, 1e-9);

  for (auto [snapshot, reduce] : {std::pair{true, false}, std::pair{false, true}}) {
    const Turn still = turnOf(snapshot, reduce);
    EXPECT_EQ(still.radians, 0);
    EXPECT_FALSE(still.animation.has_value());
  }
}

}  // namespace
}  // namespace tovix::dashboard
