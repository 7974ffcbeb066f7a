#include "dashboard/kit/window_stepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_typing_escape.h"
#include "platform/manual_loop.h"
#include "ui/key_event.h"
#include "ui/layout_tree.h"
#include "ui/pointer_tracker.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_field.h"
#include "ui/views.h"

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

// Drives steppers through a window's cycle without a window: layouts share a
// state store, pointer events go through a tracker, and the value's text field
// is typed into through the bindings the window's keyboard uses.
class WindowStepperTest : public ::testing::Test {
 protected:
  WindowStepperTest() {
    connection_ = states.changed().connect([this] { ++renders; });
  }

  WindowStepper stepper(WindowStepperRange range, int start) {
    value = start;
    return {.value = ui::Binding<int>::to(value), .range = range, .onTyping = [this](T t) { typing.push_back(t); }};
  }
  ui::LayoutTree lay(const ui::View& view, bool snapshot = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    environment.set(windowExecutor, withLoop ? static_cast<platform::Executor*>(&loop) : nullptr);
    return ui::layout(view, {300, 100}, measurer_, environment, &states);
  }
  ui::LayoutTree lay(const WindowStepper& s, bool snapshot = false) { return lay(s.view(), snapshot); }
  // The value's text field in `tree`; one stepper's when given its identity.
  static const ui::TextFieldLayout& field(const ui::LayoutTree& tree, const char* id = nullptr) {
    const ui::LayoutNode& within = id ? *tree.find(ui::query::id(id)) : tree.root();
    for (const ui::LayoutNode* n : within.findAll(ui::query::role(ui::Role::layout))) {
      if (const ui::TextFieldLayout* f = ui::textFieldOf(*n)) return *f;
    }
    throw std::logic_error("no text field");
  }
  static ui::Point centreOf(const ui::LayoutNode* node) {
    const ui::Rect f = node->frame();
    return {f.x + f.width / 2, f.y + f.height / 2};
  }
  static std::vector<const ui::LayoutNode*> cells(const ui::LayoutTree& tree) {
    return tree.findAll(ui::query::role(ui::Role::button));
  }
  void TearDown() override { WindowTypingEscape::isActive = false; }

  platform::ManualLoop loop;
  bool withLoop = true;
  ui::ViewStates states;
  int renders = 0;
  int value = 0;
  std::vector<T> typing;

 private:
  platform::ScopedConnection connection_;
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowStepperTest, TypedNumbersApplyLiveInRangeAndClampOnReturn) {
  const WindowStepper s = stepper({1, 480}, 30);
  const ui::LayoutTree tree = lay(s);
  const ui::TextFieldLayout& f = field(tree);
  f.setFocused(true);
  EXPECT_EQ(f.text(), "30");
  EXPECT_TRUE(WindowTypingEscape::isActive);
  f.edit("5");
  EXPECT_EQ(value, 5);
  f.edit("50");
  EXPECT_EQ(value, 50);
  f.edit("500");
  EXPECT_EQ(f.text(), "500");
  EXPECT_EQ(value, 50);
  EXPECT_EQ(field(lay(s)).text(), "500") << "the typed text is the stepper's own state";
  f.submit();
  EXPECT_EQ(value, 480);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::committed}));
  EXPECT_FALSE(f.isFocused());
  EXPECT_FALSE(WindowTypingEscape::isActive);
  EXPECT_EQ(f.text(), "480");
  EXPECT_FALSE(field(lay(s)).isFocused());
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
    const ui::LayoutTree tree = lay(s);
    const ui::TextFieldLayout& f = field(tree);
    f.edit("9");  // not typing yet
    EXPECT_EQ(value, c.start) << c.name;
    f.setFocused(true);
    for (const auto& edit : c.edits) f.edit(edit);
    EXPECT_EQ(value, c.live) << c.name;
    f.setFocused(false);
    EXPECT_EQ(value, c.committed) << c.name;
  }
  EXPECT_EQ(typing.size(), 8u);
}

TEST_F(WindowStepperTest, EscapeWhileTypingUndoesTheLiveChangesAndReportsCancelled) {
  const WindowStepper s = stepper({0, 59}, 20);
  const ui::LayoutTree idle = lay(s);
  field(idle).setFocused(true);
  field(idle).edit("45");
  ASSERT_EQ(value, 45);
  const ui::LayoutTree typingTree = lay(s);
  EXPECT_TRUE(ui::dispatchKeyDown(typingTree.root(), {53, 0}));
  EXPECT_EQ(value, 20);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::cancelled}));
  EXPECT_FALSE(field(lay(s)).isFocused());
  EXPECT_FALSE(WindowTypingEscape::isActive);
  // The catcher is gone with the typing.
  EXPECT_FALSE(ui::dispatchKeyDown(lay(s).root(), {53, 0}));
}

TEST_F(WindowStepperTest, CellsCommitTypingFirstAndDisableAtTheBounds) {
  const WindowStepper s = stepper({0, 59}, 30);
  ui::LayoutTree tree = lay(s);
  field(tree).setFocused(true);
  field(tree).edit("12");
  tree = lay(s);
  const auto buttons = cells(tree);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[0]->tap());
  EXPECT_EQ(value, 11);
  EXPECT_EQ(typing, (std::vector<T>{T::began, T::committed}));
  EXPECT_FALSE(field(lay(s)).isFocused());

  value = 0;
  const ui::LayoutTree lower = lay(s);
  const auto atLower = cells(lower);
  EXPECT_TRUE(atLower[0]->disabled());
  EXPECT_EQ(atLower[0]->opacity(), 0.4);
  EXPECT_FALSE(atLower[1]->disabled());
  EXPECT_EQ(atLower[1]->opacity(), 1);

  value = 70;  // set from outside, above the range
  const ui::LayoutTree outside = lay(s);
  const auto above = cells(outside);
  EXPECT_TRUE(above[1]->disabled());
  EXPECT_TRUE(above[0]->tap());
  EXPECT_EQ(value, 69);
}

TEST_F(WindowStepperTest, HoldingPlusRepeatsUntilTheUpperBound) {
  const WindowStepper s = stepper({0, 5}, 1);
  ui::PointerTracker pointer;
  ui::LayoutTree tree = lay(s);
  const ui::Point plus = centreOf(cells(tree)[1]);
  const ui::Point minus = centreOf(cells(tree)[0]);
  pointer.press(tree, plus);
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
  tree = lay(s);
  pointer.release(tree, plus);
  EXPECT_EQ(value, 5);

  // What the last release left for the loop runs during this press, and must not undo it.
  value = 3;
  tree = lay(s);
  pointer.press(tree, minus);
  loop.advance(0.5);
  EXPECT_TRUE(pointer.release(tree, minus)) << "the release taps the cell";
  EXPECT_EQ(value, 1) << "the press stepped already, so its tap does not";
  loop.advance(1);
  EXPECT_EQ(value, 1);
}

TEST_F(WindowStepperTest, AClickStepsOnceAndAPressLetGoElsewhereLeavesTheNextTapItsStep) {
  const WindowStepper s = stepper({0, 59}, 30);
  ui::PointerTracker pointer;
  ui::LayoutTree tree = lay(s);
  const ui::Point plus = centreOf(cells(tree)[1]);
  pointer.press(tree, plus);
  EXPECT_TRUE(pointer.release(tree, plus));
  EXPECT_EQ(value, 31);
  loop.runPending();

  tree = lay(s);
  pointer.press(tree, plus);
  EXPECT_EQ(value, 32);
  pointer.move(tree, ui::Point{290, 90});  // slides off: the repeat stops
  EXPECT_FALSE(pointer.release(tree, ui::Point{290, 90}));
  loop.advance(2);
  EXPECT_EQ(value, 32);
  EXPECT_TRUE(cells(lay(s))[1]->tap()) << "as the keyboard presses it";
  EXPECT_EQ(value, 33);
}

TEST_F(WindowStepperTest, WithoutTheWindowsLoopAHeldCellStepsOnceOnRelease) {
  withLoop = false;
  const WindowStepper s = stepper({0, 59}, 30);
  ui::PointerTracker pointer;
  const ui::LayoutTree tree = lay(s);
  const ui::Point plus = centreOf(cells(tree)[1]);
  pointer.press(tree, plus);
  loop.advance(2);
  EXPECT_EQ(value, 30);
  EXPECT_TRUE(pointer.release(tree, plus));
  EXPECT_EQ(value, 31);
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(WindowStepperTest, AStepperThatGoesStopsItsRepeatAndLowersTheTypingEscapeSilently) {
  const WindowStepper s = stepper({0, 59}, 30);
  ui::PointerTracker pointer;
  ui::LayoutTree tree = lay(s);
  pointer.press(tree, centreOf(cells(tree)[1]));
  field(tree).setFocused(true);
  ASSERT_TRUE(WindowTypingEscape::isActive);
  ASSERT_GT(loop.activeTimers(), 0u);
  tree = lay(ui::Text("elsewhere"));
  EXPECT_FALSE(WindowTypingEscape::isActive);
  EXPECT_EQ(loop.activeTimers(), 0u);
  EXPECT_EQ(typing, (std::vector<T>{T::began})) << "no callback when the field leaves";

  tree = lay(s);
  EXPECT_FALSE(field(tree).isFocused()) << "shown again, it starts over";
  EXPECT_EQ(field(tree).text(), std::to_string(value));
}

TEST_F(WindowStepperTest, AnIdleStepperThatGoesLeavesAnotherOnesTypingEscapeUp) {
  int other = 10;
  const WindowStepper typed = stepper({0, 59}, 30);
  const WindowStepper idle{.value = ui::Binding<int>::to(other), .range = {0, 59}};
  ui::LayoutTree tree = lay(ui::VStack({typed.view().id("typed"), idle.view().id("idle")}));
  field(tree, "typed").setFocused(true);
  tree = lay(ui::VStack({typed.view().id("typed")}));
  EXPECT_TRUE(WindowTypingEscape::isActive);
  EXPECT_TRUE(field(tree, "typed").isFocused()) << "the typing stepper kept its state";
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
  for (const ui::LayoutNode* b : tree.findAll(ui::query::role(ui::Role::button)))
    EXPECT_TRUE(b->isAccessibilityHidden());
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
  const ui::LayoutTree tree = lay(s);
  field(tree).setFocused(true);
  lay(s).find(ui::query::accessibilityValue("30"))->adjust(ui::AdjustmentDirection::decrement);
  EXPECT_EQ(value, 29);
  const ui::LayoutTree after = lay(s);
  EXPECT_EQ(field(after).text(), "30") << "still typing: the field shows the typed text";
  EXPECT_TRUE(field(after).isFocused());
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
  const auto fills = [](const ui::LayoutTree& tree) {
    std::vector<ui::Color> colors;
    for (const auto& shape : drawnShapes(tree.root())) colors.push_back(shape.color);
    return colors;
  };
  const auto has = [](const std::vector<ui::Color>& colors, ui::Color c) {
    return std::find(colors.begin(), colors.end(), c) != colors.end();
  };
  ui::PointerTracker pointer;
  ui::LayoutTree tree = lay(s);
  EXPECT_FALSE(has(fills(tree), WindowColor::chip));
  pointer.move(tree, centreOf(tree.find(ui::query::text("30"))));
  EXPECT_EQ(renders, 1) << "the hover asks for a render";
  tree = lay(s);
  EXPECT_TRUE(has(fills(tree), WindowColor::chip));
  for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
    EXPECT_EQ(testing::modifierOf<ui::modifier::Animated>(*n), nullptr) << "the tint comes without animation";
  }
  field(tree).setFocused(true);
  tree = lay(s);
  const auto typingFills = fills(tree);
  EXPECT_FALSE(has(typingFills, WindowColor::chip));  // the typing look wins over hover
  EXPECT_TRUE(has(typingFills, WindowColor::white));
  EXPECT_TRUE(has(typingFills, WindowColor::orange));

  field(tree).submit();
  tree = lay(s);
  EXPECT_TRUE(has(fills(tree), WindowColor::chip)) << "still hovered";
  pointer.move(tree, ui::Point{295, 95});
  tree = lay(s);
  EXPECT_FALSE(has(fills(tree), WindowColor::chip));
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
