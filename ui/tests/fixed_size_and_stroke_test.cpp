#include <gtest/gtest.h>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

class UiSizingViews : public ::testing::Test {
 protected:
  LayoutTree lay(const View& view) { return layout(view, {200, 100}, measurer_, Environment{.font = Font{"", 10}}); }

 private:
  testing::FixedTextMeasurer measurer_;
};

TEST_F(UiSizingViews, FixedSizeIgnoresTheRoomOffered) {
  const LayoutTree tree = lay(Text("a long line of text").fixedSize().frame(FixedFrame{.width = 40, .height = 5}));
  const LayoutNode* text = tree.find(query::text("a long line of text"));
  EXPECT_EQ(text->frame().size(), (Size{95, 12}));
  EXPECT_EQ(text->lines().size(), 1u);
}

TEST_F(UiSizingViews, StrokeBorderSizesAsItsShape) {
  const Shape rounded{ShapeKind::roundedRectangle, 6, true};
  const LayoutTree tree = lay(Text("ab").overlay(StrokeBorder(rounded, 1)));
  const LayoutNode* border = tree.find(query::role(Role::shape));
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->frame(), tree.find(query::text("ab"))->frame());
  EXPECT_EQ(std::get<Shape>(border->node().content).borderWidth, 1);
}

TEST_F(UiSizingViews, AStrokeCentredOnTheEdgeDoesNotGrowItsFrame) {
  const View ring = Stroke({ShapeKind::circle}, 6).frame(FixedFrame{.width = 20, .height = 20});
  const View outlined = Text("ab").overlay(Stroke({ShapeKind::capsule}, 4));
  const LayoutTree tree = lay(HStack({.spacing = 0}, {ring, outlined}).fixedSize());
  const auto shapes = tree.findAll(query::role(Role::shape));
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->frame().size(), (Size{20, 20}));
  EXPECT_EQ(shapes[1]->frame(), tree.find(query::text("ab"))->frame());
  EXPECT_EQ(tree.root().frame().size(), (Size{20 + 10, 20}))
      << "the stack holds the frames, not the lines' outer halves";
}

}  // namespace
}  // namespace tovix::ui
