#include <gtest/gtest.h>

#include <variant>

#include "ui/display_list.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

draw::Stroke strokeOf(const View& view) {
  testing::FixedTextMeasurer measurer;
  const LayoutTree tree = layout(view.frame({.width = 40, .height = 40}), {40, 40}, measurer);
  for (const DrawCommand& command : record(tree.root()).commands) {
    if (const auto* stroke = std::get_if<draw::Stroke>(&command)) return *stroke;
  }
  ADD_FAILURE() << "no stroke recorded";
  return {};
}

TEST(UiStrokeTrim, TheStrokeCarriesTheTrimCountedFromItsPathsStart) {
  struct Case {
    const char* name;
    Shape shape;
    StrokeTrim recorded;
  };
  const std::vector<Case> cases = {
      {"untrimmed", {ShapeKind::roundedRectangle, 6}, {}},
      {"a rectangle counts from its path's start", Shape{.kind = ShapeKind::rectangle}.trimmed(0.2, 0.6),
       {0.2, 0.6, LineCap::butt}},
      // A circle's path starts at its top, a quarter turn before its rightmost point.
      {"a circle counts from its rightmost point", Shape{.kind = ShapeKind::circle}.trimmed(0.1, 0.78, LineCap::round),
       {0.35, 1.03, LineCap::round}},
  };
  for (const Case& c : cases) {
    const draw::Stroke stroke = strokeOf(StrokeBorder(c.shape, 4));
    EXPECT_NEAR(stroke.trim.from, c.recorded.from, 1e-12) << c.name;
    EXPECT_NEAR(stroke.trim.to, c.recorded.to, 1e-12) << c.name;
    EXPECT_EQ(stroke.trim.cap, c.recorded.cap) << c.name;
    EXPECT_EQ(stroke.lineWidth, 4) << c.name;
  }
  EXPECT_TRUE(StrokeTrim{}.whole());
  EXPECT_FALSE((StrokeTrim{0, 0.99}).whole());
}

}  // namespace
}  // namespace tovix::ui
