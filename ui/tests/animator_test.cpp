#include "ui/animator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::tenPoint;
using testing::red;
using testing::blue;

LayoutTree layOut(const View& view) {
  testing::FixedTextMeasurer measurer;
  return layout(view, {200, 200}, measurer, tenPoint);
}

// A square whose animatable values all follow `state`, 0 or 1.
View square(int state) {
  return Rectangle()
      .foregroundColor(state ? blue : red)
      .frame(FixedFrame{.width = 20.0 + 20 * state, .height = 20})
      .offset(40 * state, 0)
      .opacity(1 - 0.5 * state);
}

DisplayList drawing(int state) { return record(layOut(square(state)).root()); }

template <class C>
const C& first(const DisplayList& list) {
  for (const auto& command : list.commands) {
    if (const auto* c = std::get_if<C>(&command)) return *c;
  }
  throw std::runtime_error("no such command");
}

TEST(UiAnimator, DrawsTheInBetweenStatesAlongTheCurveThenSettles) {
  const Rect start = first<draw::Fill>(drawing(0)).path.bounds();
  const Rect end = first<draw::Fill>(drawing(1)).path.bounds();
  ASSERT_NE(start, end);
  const Animation eased = Animation::timingCurve({0.42, 0}, {0.58, 1}, 0.4);
  struct Case {
    Animation animation;
    double elapsed;
    double progress;
  };
  const std::vector<Case> cases = {
      {Animation::linear(1), 0, 0},
      {Animation::linear(1), 0.25, 0.25},
      {Animation::linear(1), 0.5, 0.5},
      {eased, 0.1, eased.progress(0.1)},
      {eased, 0.2, 0.5},
      {Animation::linear(1).repeatForever(true), 1.25, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "elapsed " << c.elapsed);
    Animator animator;
    animator.change(drawing(0), std::nullopt, false, 10);
    animator.change(drawing(1), c.animation, false, 10);
    EXPECT_TRUE(animator.isRunning(10 + c.elapsed));
    const DisplayList shown = animator.frame(10 + c.elapsed);
    const double p = c.progress;
    const Rect bounds = first<draw::Fill>(shown).path.bounds();
    EXPECT_NEAR(bounds.x, start.x + (end.x - start.x) * p, 1e-6);
    EXPECT_NEAR(bounds.width, start.width + (end.width - start.width) * p, 1e-6);
    EXPECT_NEAR(first<draw::Fill>(shown).color.red, 1 - p, 1e-6);
    EXPECT_NEAR(first<draw::Fill>(shown).color.blue, p, 1e-6);
    EXPECT_NEAR(first<draw::PushOpacity>(shown).value, 1 - 0.5 * p, 1e-6);
  }

  Animator animator;
  animator.change(drawing(0), std::nullopt, false, 0);
  animator.change(drawing(1), eased, false, 0);
  EXPECT_FALSE(animator.isRunning(0.4));
  EXPECT_EQ(animator.frame(0.4).commands, drawing(1).commands) << "settles exactly on the new drawing";
}

TEST(UiAnimator, AChangeMidwayStartsFromWhatIsShown) {
  Animator animator;
  animator.change(drawing(0), std::nullopt, false, 0);
  animator.change(drawing(1), Animation::linear(1), false, 0);
  const double halfway = first<draw::PushOpacity>(animator.frame(0.5)).value;
  animator.change(drawing(0), Animation::linear(1), false, 0.5);
  EXPECT_DOUBLE_EQ(first<draw::PushOpacity>(animator.frame(0.5)).value, halfway) << "no jump";
  EXPECT_DOUBLE_EQ(first<draw::PushOpacity>(animator.frame(1.0)).value, (halfway + 1) / 2);
  EXPECT_EQ(animator.frame(1.5).commands, drawing(0).commands);
}

TEST(UiAnimator, ChangesWithoutAnimationOrUnderReducedMotionApplyAtOnce) {
  for (bool reduceMotion : {false, true}) {
    Animator animator;
    animator.change(drawing(0), std::nullopt, false, 0);
    animator.change(drawing(1), reduceMotion ? std::optional(Animation::linear(1)) : std::nullopt, reduceMotion, 0);
    EXPECT_FALSE(animator.isRunning(0));
    EXPECT_EQ(animator.frame(0).commands, drawing(1).commands);
  }
}

TEST(UiAnimator, WhatCannotMoveShowsAsInTheNewDrawing) {
  const DisplayList text = record(layOut(Text("ab").foregroundColor(red)).root());
  const DisplayList otherText = record(layOut(Text("cd").foregroundColor(blue)).root());
  EXPECT_EQ(interpolate(text, otherText, 0.5).commands, otherText.commands) << "other text";
  const DisplayList circle = record(layOut(Circle().frame(FixedFrame{.width = 20, .height = 20})).root());
  EXPECT_EQ(interpolate(drawing(0), circle, 0.5).commands, circle.commands) << "other commands";
  const DisplayList recoloured = record(layOut(Text("ab").foregroundColor(blue)).root());
  EXPECT_NEAR(first<draw::TextRun>(interpolate(text, recoloured, 0.5)).color.blue, 0.5, 1e-9) << "same text";
}

TEST(UiAnimator, GreyingMixesWhileInversionSwitches) {
  const auto filtered = [](draw::PushFilter filter) {
    return DisplayList{{filter, draw::Fill{shapePath({}, {0, 0, 10, 10}), red}, draw::Pop{}}, {}};
  };
  const DisplayList mixed = interpolate(filtered({.grayscale = 0}), filtered({.grayscale = 1, .invert = true}), 0.25);
  EXPECT_EQ(std::get<draw::PushFilter>(mixed.commands.at(0)), (draw::PushFilter{.grayscale = 0.25, .invert = true}));
}

// Two squares side by side, each following its own value with its own animation.
DisplayList pair(int left, int right, std::optional<Animation> leftAnimation, std::optional<Animation> rightAnimation) {
  return record(layOut(HStack({animation(square(left), leftAnimation, std::to_string(left)),
                               animation(square(right), rightAnimation, std::to_string(right))}))
                    .root());
}

std::vector<double> opacities(const DisplayList& list) {
  std::vector<double> values;
  for (const auto& command : list.commands) {
    if (const auto* o = std::get_if<draw::PushOpacity>(&command)) values.push_back(o->value);
  }
  return values;
}

TEST(UiAnimator, EachViewMovesWithItsOwnAnimationWhenItsValueChanges) {
  const Animation slow = Animation::linear(2);
  const Animation fast = Animation::linear(0.5);
  Animator animator;
  animator.change(pair(0, 0, slow, fast), std::nullopt, false, 0);
  animator.change(pair(1, 1, slow, fast), std::nullopt, false, 0);
  EXPECT_EQ(opacities(animator.frame(0.25)), (std::vector<double>{0.9375, 0.75}));
  EXPECT_EQ(opacities(animator.frame(1)), (std::vector<double>{0.75, 0.5})) << "the fast one has settled";
  EXPECT_TRUE(animator.isRunning(1.9));
  EXPECT_FALSE(animator.isRunning(2));

  Animator still;
  still.change(pair(0, 0, slow, std::nullopt), std::nullopt, false, 0);
  still.change(pair(1, 1, slow, std::nullopt), std::nullopt, false, 0);
  EXPECT_EQ(opacities(still.frame(1)), (std::vector<double>{0.75, 0.5})) << "declared without animation: at once";
  still.change(pair(0, 0, slow, fast), std::nullopt, true, 2);
  EXPECT_FALSE(still.isRunning(2)) << "reduced motion";
}

TEST(UiAnimator, ARepeatingAnimationKeepsGoingThroughOtherChanges) {
  const Animation forever = Animation::linear(1).repeatForever();
  const Animation fast = Animation::linear(0.5);
  Animator animator;
  animator.change(pair(0, 0, forever, fast), std::nullopt, false, 0);
  animator.change(pair(1, 0, forever, fast), std::nullopt, false, 0);
  animator.change(pair(1, 1, forever, fast), std::nullopt, false, 10.25);
  EXPECT_EQ(opacities(animator.frame(10.5)), (std::vector<double>{0.75, 0.75}));
  EXPECT_EQ(opacities(animator.frame(11)), (std::vector<double>{1, 0.5}));
  EXPECT_TRUE(animator.isRunning(1000));

  animator.change(record(layOut(square(1)).root()), std::nullopt, false, 11);
  EXPECT_FALSE(animator.isRunning(11)) << "its view is gone";
}

TEST(UiAnimator, ATransactionMovesTheWholeDrawingAndViewsInsideKeepTheirOwn) {
  const Animation forever = Animation::linear(1).repeatForever();
  Animator animator;
  animator.change(pair(0, 0, forever, std::nullopt), std::nullopt, false, 0);
  animator.change(pair(1, 0, forever, std::nullopt), std::nullopt, false, 0);
  animator.change(pair(1, 1, forever, std::nullopt), Animation::linear(1), false, 0.5);
  EXPECT_EQ(opacities(animator.frame(0.75)), (std::vector<double>{0.625, 0.875}));
}

}  // namespace
}  // namespace tovix::ui
