#include "dashboard/kit/window_plain_button_style.h"

#include <gtest/gtest.h>

#include <optional>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_focus_ring.h"
#include "dashboard/kit/window_radius.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::outset;
using testing::scaleOf;

struct PlainCase {
  const char* name;
  bool pressed;
  bool disabled;
  bool focused;
  std::optional<WindowButtonPreview> preview;
  double scale;
  bool ring;
};

TEST(WindowPlainButtonStyleTest, AddsOnlyThePressScaleAndTheRing) {
  const PlainCase cases[] = {
      {"rest", false, false, false, std::nullopt, 1, false},
      {"pressed", true, false, false, std::nullopt, 0.98, false},
      {"forced hover", false, false, false, WindowButtonPreview::hover, 1, false},
      {"forced pressed", false, false, false, WindowButtonPreview::pressed, 0.98, false},
      {"disabled pressed", true, true, false, WindowButtonPreview::pressed, 1, false},
      {"focused", false, false, true, std::nullopt, 1, true},
      {"forced focus while disabled", false, true, false, WindowButtonPreview::focused, 1, true},
  };
  const ui::View label = ui::Text("Chip").foregroundColor(WindowColor::pink).background(ui::RoundedRectangle(9, true));
  for (const PlainCase& c : cases) {
    ui::View button = ui::Button(WindowPlainButtonStyle{WindowRadius::segment}.makeBody({label, c.pressed}), [] {});
    button = button.disabled(c.disabled).focused(c.focused);
    if (c.preview) button = button.environment(windowButtonPreview, c.preview);
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(button, {400, 300}, measurer);
    const ui::LayoutNode* text = tree.find(ui::query::text("Chip"));
    EXPECT_EQ(text->foregroundColor(), WindowColor::pink) << c.name << ": label colours untouched";
    EXPECT_EQ(text->opacity(), 1) << c.name << ": never dimmed";
    EXPECT_EQ(scaleOf(*text), c.scale) << c.name;
    const auto shapes = drawnShapes(tree.root());
    ASSERT_EQ(shapes.size(), c.ring ? 2u : 1u) << c.name;
    if (!c.ring) continue;
    EXPECT_EQ(shapes[1].shape.cornerRadius, WindowRadius::segment + 2) << c.name;
    EXPECT_EQ(shapes[1].color, WindowColor::orange) << c.name;
    EXPECT_EQ(shapes[1].frame, outset(shapes[0].frame, 3, 3)) << c.name;
  }
}

TEST(WindowFocusRingTest, AddsNothingUnlessFocusedAndNeverTakesClicks) {
  int taps = 0;
  ui::testing::FixedTextMeasurer measurer;
  for (bool focused : {false, true}) {
    const ui::View cell = ui::Text("+").padding(10).onTapGesture([&] { ++taps; });
    const ui::LayoutTree tree = ui::layout(windowFocusRing(cell, 4, focused), {200, 200}, measurer);
    const auto shapes = drawnShapes(tree.root());
    ASSERT_EQ(shapes.size(), focused ? 1u : 0u);
    const ui::Rect cellFrame = tree.find(ui::query::text("+"))->frame();
    if (focused) {
      EXPECT_EQ(shapes[0].frame, outset(outset(cellFrame, 10, 10), 3, 3));
      EXPECT_EQ(shapes[0].shape, (ui::Shape{ui::ShapeKind::roundedRectangle, 6, true, 2}));
      // A click on the ring band beside the cell does not land on the ring.
      EXPECT_FALSE(tree.tap({shapes[0].frame.x + 1, shapes[0].frame.y + 1}));
    }
    EXPECT_TRUE(tree.tap({cellFrame.x, cellFrame.y}));
  }
  EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace tovix::dashboard
