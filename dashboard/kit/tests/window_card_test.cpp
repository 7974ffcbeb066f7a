#include "dashboard/kit/window_card.h"

#include <gtest/gtest.h>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_card_footer.h"
#include "dashboard/kit/window_card_header.h"
#include "dashboard/kit/window_hairline.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using testing::modifierOf;

class WindowCardTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view, ui::Size window = {400, 600}) {
    return ui::layout(
        view.frame(ui::FlexibleFrame{
            .maxWidth = ui::infinity, .maxHeight = ui::infinity, .alignment = ui::Alignment::topLeading()}),
        window, measurer_);
  }
  static bool clipped(const ui::LayoutTree& tree) {
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::modifier))) {
      if (modifierOf<ui::modifier::Clip>(*n)) return true;
    }
    return false;
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;  // 13-point text: 6.5 per character, 15.6 per line
};

TEST_F(WindowCardTest, TakesTheWidthAndPadsItsContentAtTheTopLeft) {
  for (bool fillsHeight : {false, true}) {
    const ui::LayoutTree tree =
        lay(WindowCard{.fillsHeight = fillsHeight, .content = {ui::Text("Hello").id("t")}}.view());
    const auto shapes = drawnShapes(tree.root());
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].frame, (ui::Rect{0, 0, 400, fillsHeight ? 600 : 15.6 + 36})) << fillsHeight;
    EXPECT_EQ(shapes[0].color, WindowColor::white);
    EXPECT_EQ(shapes[0].shape, (ui::Shape{ui::ShapeKind::roundedRectangle, WindowRadius::card, true}));
    EXPECT_EQ(shapes[1].shape.borderWidth, 1);
    EXPECT_EQ(shapes[1].color, WindowColor::border);
    EXPECT_EQ(shapes[1].frame, shapes[0].frame);  // the border stays inside the card
    EXPECT_EQ(tree.find(ui::query::id("t"))->frame().origin(), (ui::Point{20, 18}));
    EXPECT_TRUE(clipped(tree));
  }
}

TEST_F(WindowCardTest, BorderAndClipFollowTheirSwitches) {
  const ui::LayoutTree plain = lay(WindowCard{.bordered = false, .clips = false, .content = {ui::Text("x")}}.view());
  const auto shapes = drawnShapes(plain.root());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].shape.borderWidth, 0);
  EXPECT_FALSE(clipped(plain));
}

TEST_F(WindowCardTest, HeaderIsThirtyTallAndTruncatesTheMetaBeforeTheTitle) {
  // 20-point heavy title: 10 per character. Row 300 wide.
  const WindowCardHeader header{"Sessions today", std::string("twelve running right now and more"),
                                ui::Rectangle().frame(ui::FixedFrame{.width = 20, .height = 44}).id("trailing")};
  const ui::LayoutTree tree = lay(
      ui::VStack({.spacing = 0}, {header.view(), ui::Text("below").id("below")}).frame(ui::FixedFrame{.width = 300}));
  EXPECT_EQ(tree.find(ui::query::id("below"))->frame().y, 30);
  const ui::LayoutNode* title = tree.find(ui::query::text("Sessions today"));
  EXPECT_EQ(title->lines().front().text, "Sessions today");
  const ui::LayoutNode* meta = tree.find(ui::query::text("twelve running right now and more"));
  EXPECT_EQ(meta->lines().size(), 1u);
  EXPECT_NE(meta->lines().front().text, "twelve running right now and more");
  const ui::Rect trailing = tree.find(ui::query::id("trailing"))->frame();
  EXPECT_EQ(trailing.x + trailing.width, 300);
  EXPECT_EQ(trailing.y, -7);  // 44 tall, centred on the 30-point row  // centred on the 30-point row

  const ui::LayoutTree bare = lay(WindowCardHeader{"Agents"}.view());
  EXPECT_EQ(bare.findAll(ui::query::role(ui::Role::text)).size(), 1u);
}

TEST_F(WindowCardTest, FooterDrawsHairlineThenTwelveThenItemsAndSitsTwoIntoTheBottomPadding) {
  const ui::View item = ui::Rectangle().frame(ui::FixedFrame{.width = 80, .height = 34}).id("item");
  const ui::LayoutTree tree =
      lay(WindowCard{.content = {ui::Text("Body"), WindowCardFooter{true, 10, {item}}.view()}}.view());
  const auto shapes = drawnShapes(tree.root());
  const ui::Rect itemFrame = tree.find(ui::query::id("item"))->frame();
  // card fill, hairline, item, border
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[1].color, WindowColor::border);
  EXPECT_EQ(shapes[1].frame, (ui::Rect{20, 18 + 15.6, 360, 1}));
  EXPECT_EQ(itemFrame, (ui::Rect{20, 18 + 15.6 + 1 + 12, 80, 34}));
  EXPECT_DOUBLE_EQ(shapes[0].frame.height - (itemFrame.y + itemFrame.height), WindowSpace::cardV - 2);

  const ui::LayoutTree undivided = lay(WindowCardFooter{false, 10, {item}}.view());
  EXPECT_EQ(drawnShapes(undivided.root()).size(), 1u);
  EXPECT_EQ(undivided.find(ui::query::id("item"))->frame().y, 0);
}

TEST_F(WindowCardTest, HairlineSpansItsColumn) {
  const ui::LayoutTree tree = lay(ui::VStack({WindowHairline()}).frame(ui::FixedFrame{.width = 300}));
  EXPECT_EQ(drawnShapes(tree.root()).front().frame.size(), (ui::Size{300, 1}));
}

}  // namespace
}  // namespace tovix::dashboard
