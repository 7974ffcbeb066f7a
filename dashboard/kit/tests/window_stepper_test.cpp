#include "dashboard/kit/window_stepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_typing_escape.h"
#include "platform/manual_loop.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using T = WindowStepperTyping;

TEST(WindowStepperInputTest, KeepsAsciiDigitsUpToTheBudgetAndReadsPlainNumbers) {
  EXPECT_EQ(WindowStepperInput::filtered("007", {0, 59}), "00");
  EXPECT_EQ(WindowStepperInput::filtered(" -4a5\xD9\xA3 9", {1, 480}), "459");
  EXPECT_EQ(WindowStepperInput::filtered("1234", {1, 60}), "12");
  EXPECT_EQ(WindowStepperInput::filtered("1234", {-500, 3}), "123");

  EXPECT_EQ(WindowStepperInput::number(" \t42 "), 42);
  EXPECT_EQ(WindowStepperInput::number(""), std::nullopt);
  EXPECT_EQ(WindowStepperInput::number("4 2"), std::nullopt);
  EXPECT_EQ(WindowStepperInput::number("42\n"), std::nullopt);  // line breaks are not trimmed
  EXPECT_EQ(WindowStepperInput::number("12345678901"), 123456789);
}

class WindowStepperTest : public ::testing::Test {
 protected:
  WindowStepper stepper(WindowStepperRange range, int start) {
    value = start;
    return {.value = ui::Binding<int>::to(value),
            .range = range,
            .onTyping = [this](T t) { typing.push_back(t); },
            .state = state};
  }
  ui::LayoutTree lay(const WindowStepper& s, bool snapshot = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    return ui::layout(s.view(), {300, 100}, measurer_, environment);
  }
  void TearDown() override { WindowTypingEscape::isActive = false; }

  platform::ManualLoop loop;
  std::shared_ptr<WindowStepperState> state = std::make_shared<WindowStepperState>(loop);
  int value = 0;
  std::vector<T> typing;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowStepperTest, TypedNumbersApplyLiveInRangeAndClampOnReturn) {
  const WindowStepper s = stepper({1, 480}, 30);
  s.setFocused(true);
  EXPECT_EQ(s.fieldText(), "30");
  EXPECT_TRUE(WindowTypingEscape::isActive);
  s.setFieldText("5");
  EXPECT_EQ(value, 5);
  s.setFieldText("50");
  EXPECT_EQ(value, 50);
  s.setFieldText("500");
  EXPECT_EQ(s.fieldText(), "500");
  EXPECT_EQ(value, 50);
  s.submit();
  EXPECT_EQ(value, 480);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::committed}));
  EXPECT_FALSE(state->isFocused);
  EXPECT_FALSE(WindowTypingEscape::isActive);
  EXPECT_EQ(s.fieldText(), "480");
}

TEST_F(WindowStepperTest, CommitClampsOrRestoresAndEditsOutsideTypingDoNothing) {
  struct Case {
    const char* name;
    WindowStepperRange range;
    int start;
    std::vector<std::string> edits;
    int live;
    int committed;
  };
  const Case cases[] = {
      {"budget of two digits", {0, 59}, 30, {"0", "00", "007"}, 0, 0},
      {"zero clamps to the lower bound", {1, 60}, 30, {"0"}, 30, 1},
      {"emptied text restores the start", {1, 60}, 30, {"4", ""}, 4, 30},
      {"pasted junk keeps its digits", {0, 480}, 30, {"a 1-2 b"}, 12, 12},
  };
  for (const Case& c : cases) {
    const WindowStepper s = stepper(c.range, c.start);
    s.setFieldText("9");  // not typing yet
    EXPECT_EQ(value, c.start) << c.name;
    s.setFocused(true);
    for (const auto& edit : c.edits) s.setFieldText(edit);
    EXPECT_EQ(value, c.live) << c.name;
    s.setFocused(false);
    EXPECT_EQ(value, c.committed) << c.name;
  }
  EXPECT_EQ(typing.size(), 8u);
}

TEST_F(WindowStepperTest, EscapeWhileTypingUndoesTheLiveChangesAndReportsCancelled) {
  const WindowStepper s = stepper({0, 59}, 20);
  lay(s);
  s.setFocused(true);
  s.setFieldText("45");
  ASSERT_EQ(value, 45);
  const ui::LayoutTree typingTree = lay(s);
  EXPECT_TRUE(ui::dispatchKeyDown(typingTree.root(), {53, 0}));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::cancelled}));
  EXPECT_FALSE(state->isFocused);
  EXPECT_FALSE(WindowTypingEscape::isActive);
  // The catcher is gone with the typing.
  EXPECT_FALSE(ui::dispatchKeyDown(lay(s).root(), {53, 0}));
}

TEST_F(WindowStepperTest, CellsCommitTypingFirstAndDisableAtTheBounds) {
  const WindowStepper s = stepper({0, 59}, 30);
  s.setFocused(true);
  s.setFieldText("12");
  const ui::LayoutTree tree = lay(s);
  const auto buttons = tree.findAll(ui::query::role(ui::Role::button));
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[0]->tap());
  EXPECT_EQ(value, 11);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::committed}));
  EXPECT_FALSE(state->isFocused);

  value = 0;
  const ui::LayoutTree lower = lay(s);
  const auto atLower = lower.findAll(ui::query::role(ui::Role::button));
  EXPECT_TRUE(atLower[0]->disabled());
  EXPECT_EQ(atLower[0]->opacity(), 0.4);
  EXPECT_FALSE(atLower[1]->disabled());
  EXPECT_EQ(atLower[1]->opacity(), 1);

  value = 70;  // set from outside, above the range
  const ui::LayoutTree outside = lay(s);
  const auto above = outside.findAll(ui::query::role(ui::Role::button));
  EXPECT_TRUE(above[1]->disabled());
  EXPECT_TRUE(above[0]->tap());
  EXPECT_EQ(value, 69);
}

TEST_F(WindowStepperTest, HoldingPlusRepeatsUntilTheUpperBound) {
  const WindowStepper s = stepper({0, 5}, 1);
  s.pressBegan(true);
  EXPECT_EQ(value, 2);
  loop.advance(0.4);
  EXPECT_EQ(value, 2);
  loop.advance(0.1);
  EXPECT_EQ(value, 3);
  loop.advance(0.25);
  EXPECT_EQ(value, 5);
  loop.advance(1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(loop.activeTimers(), 0u);
  s.pressEnded();

  value = 3;
  s.pressBegan(false);
  loop.advance(0.5);
  s.pressEnded();
  loop.advance(1);
  EXPECT_EQ(value, 1);
}

TEST_F(WindowStepperTest, AccessibilityReadsTheUnitAndStepsWithinTheRange) {
  WindowStepper s = stepper({0, 59}, 25);
  s.unit = "min";
  s.step = [](int, bool) { return 5; };
  EXPECT_EQ(s.accessibilityValue(), "25 min");
  s.accessibilityIncrement();
  EXPECT_EQ(value, 30);
  value = 57;
  s.accessibilityIncrement();
  EXPECT_EQ(value, 59);
  value = 2;
  s.accessibilityDecrement();
  EXPECT_EQ(value, 0);
}

TEST_F(WindowStepperTest, TheRowIsOneAdjustableElementReadingTheValueAndUnit) {
  WindowStepper s = stepper({0, 59}, 25);
  s.unit = "min";
  s.step = [](int, bool) { return 5; };
  const ui::LayoutTree tree = lay(s);
  const ui::LayoutNode* element = tree.find(ui::query::accessibilityValue("25 min"));
  ASSERT_NE(element, nullptr);
  EXPECT_TRUE(element->isAccessibilityElement());
  EXPECT_FALSE(element->accessibilityLabel().has_value()) << "the caller labels it";
  for (const ui::LayoutNode* b : tree.findAll(ui::query::role(ui::Role::button))) EXPECT_TRUE(b->isAccessibilityHidden());
  EXPECT_TRUE(tree.find(ui::query::role(ui::Role::layout))->isAccessibilityHidden()) << "the value's text field";

  EXPECT_TRUE(element->adjust(ui::AdjustmentDirection::increment));
  EXPECT_EQ(value, 30);
  EXPECT_NE(lay(s).find(ui::query::accessibilityValue("30 min")), nullptr);

  value = 57;
  lay(s).find(ui::query::accessibilityValue("57 min"))->adjust(ui::AdjustmentDirection::increment);
  EXPECT_EQ(value, 59);
  lay(s).find(ui::query::accessibilityValue("59 min"))->adjust(ui::AdjustmentDirection::increment);
  EXPECT_EQ(value, 59) << "at the upper bound an increment stays";
  value = 2;
  lay(s).find(ui::query::accessibilityValue("2 min"))->adjust(ui::AdjustmentDirection::decrement);
  EXPECT_EQ(value, 0);

  s.unit.reset();
  s.format = [](int v) { return std::to_string(v) + "'"; };
  EXPECT_NE(lay(s).find(ui::query::accessibilityValue("0'")), nullptr) << "no unit: the formatted value alone";
}

TEST_F(WindowStepperTest, AdjustingWhileTypingLeavesTheTypingOn) {
  const WindowStepper s = stepper({0, 59}, 30);
  s.setFocused(true);
  lay(s).find(ui::query::accessibilityValue("30"))->adjust(ui::AdjustmentDirection::decrement);
  EXPECT_EQ(value, 29);
  EXPECT_TRUE(s.isTyping());
  EXPECT_TRUE(state->isFocused);
  EXPECT_EQ(typing, (std::vector<T>{T::began}));
  EXPECT_TRUE(WindowTypingEscape::isActive);
}

TEST_F(WindowStepperTest, SnapshotPreviewDrawsTheTypedLookWithoutAField) {
  WindowStepper s = stepper({0, 59}, 30);
  s.typingPreview = "45";
  const ui::LayoutTree tree = lay(s, true);
  EXPECT_TRUE(tree.findAll(ui::query::role(ui::Role::layout)).empty());
  const ui::LayoutNode* text = tree.find(ui::query::text("45"));
  ASSERT_NE(text, nullptr);
  const auto shapes = drawnShapes(tree.root());
  const auto has = [&](ui::Color color, double border, ui::Size size) {
    return std::any_of(shapes.begin(), shapes.end(), [&](const auto& d) {
      return d.color == color && d.shape.borderWidth == border && (size.width == 0 || d.frame.size() == size);
    });
  };
  EXPECT_TRUE(has(WindowColor::ink, 0, {1.5, 16}));      // caret
  EXPECT_TRUE(has(WindowColor::white, 0, {}));           // field
  EXPECT_TRUE(has(WindowColor::orange, 2, {}));          // focus ring
  EXPECT_EQ(tree.find(ui::query::text("30")), nullptr);  // the preview replaces the value
}

TEST_F(WindowStepperTest, HoverTintsTheValueCellAndTypingDrawsTheWhiteFieldWithItsRing) {
  const WindowStepper s = stepper({0, 59}, 30);
  const auto fills = [&] {
    const ui::LayoutTree tree = lay(s);
    std::vector<ui::Color> colors;
    for (const auto& shape : drawnShapes(tree.root())) colors.push_back(shape.color);
    return colors;
  };
  const auto has = [](const std::vector<ui::Color>& colors, ui::Color c) {
    return std::find(colors.begin(), colors.end(), c) != colors.end();
  };
  EXPECT_FALSE(has(fills(), WindowColor::chip));
  lay(s).find(ui::query::text("30"))->parent()->hover(true);
  EXPECT_TRUE(state->isHovered);
  EXPECT_TRUE(has(fills(), WindowColor::chip));
  s.setFocused(true);
  const auto typing = fills();
  EXPECT_FALSE(has(typing, WindowColor::chip));  // the typing look wins over hover
  EXPECT_TRUE(has(typing, WindowColor::white));
  EXPECT_TRUE(has(typing, WindowColor::orange));
}

TEST_F(WindowStepperTest, StepCardStretchesWhileRegularHugsItsContent) {
  WindowStepper s = stepper({0, 59}, 30);
  const auto rowWidth = [&](const ui::LayoutTree& tree) { return drawnShapes(tree.root()).back().frame.width; };
  const ui::LayoutTree regular = lay(s);
  EXPECT_LT(rowWidth(regular), 120);
  EXPECT_EQ(drawnShapes(regular.root()).back().frame.height, 34);
  s.size = WindowStepperSize::stepCard;
  const ui::LayoutTree card = lay(s);
  EXPECT_EQ(rowWidth(card), 300);
  EXPECT_EQ(drawnShapes(card.root()).back().frame.height, 36);
  const ui::Rect value = card.find(ui::query::text("30"))->frame();
  EXPECT_NEAR(value.x + value.width / 2, 150, 0.5);
}

}  // namespace
}  // namespace tovix::dashboard
