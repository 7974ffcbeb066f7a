#include "dashboard/kit/window_toggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "ui/animation.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowToggleTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(bool dimmed = false, bool reduceMotion = false) {
    ui::Environment environment;
    environment.set(ui::accessibilityReduceMotion, reduceMotion);
    const ui::Binding<bool> binding{[this] { return isOn; },
                                    [this](bool v) {
                                      isOn = v;
                                      animations.push_back(ui::currentAnimation());
                                    }};
    return ui::layout(WindowToggle{binding, dimmed, "Sounds"}.view(), {38, 22}, measurer_, environment);
  }

  bool isOn = false;
  std::vector<std::optional<ui::Animation>> animations;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowToggleTest, KnobSitsAtTheEndOfTheTrackThatMatchesTheValue) {
  for (bool on : {false, true}) {
    isOn = on;
    const auto shapes = drawnShapes(lay().root());
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].shape.kind, ui::ShapeKind::capsule);
    EXPECT_EQ(shapes[0].frame, (ui::Rect{0, 0, 38, 22}));
    EXPECT_EQ(shapes[0].color, on ? WindowColor::ink : WindowColor::border);
    EXPECT_EQ(shapes[1].shape.kind, ui::ShapeKind::circle);
    EXPECT_EQ(shapes[1].color, WindowColor::white);
    EXPECT_EQ(shapes[1].frame, (ui::Rect{on ? 18.0 : 2.0, 2, 18, 18}));
  }
}

TEST_F(WindowToggleTest, AClickAnywhereOnTheTrackFlipsItOnTheSwitchCurve) {
  const ui::LayoutTree tree = lay();
  EXPECT_TRUE(tree.tap({30, 11}));  // away from the knob
  EXPECT_TRUE(isOn);
  EXPECT_TRUE(lay().tap({10, 11}));
  EXPECT_FALSE(isOn);
  EXPECT_EQ(animations[0], ui::Animation::timingCurve({0.65, 0.05}, {0.36, 1.0}, 0.08));

  EXPECT_TRUE(lay(false, true).tap({19, 11}));
  EXPECT_EQ(animations.back(), std::nullopt);  // reduced motion: at once
  EXPECT_NE(lay().find(ui::query::button("Sounds")), nullptr);
}

TEST_F(WindowToggleTest, DimmedSwitchIsFadedAndIgnoresClicks) {
  const ui::LayoutTree tree = lay(true);
  EXPECT_FALSE(tree.tap({19, 11}));
  EXPECT_FALSE(isOn);
  EXPECT_EQ(tree.find(ui::query::role(ui::Role::shape))->opacity(), 0.45);
}

}  // namespace
}  // namespace tovix::dashboard
