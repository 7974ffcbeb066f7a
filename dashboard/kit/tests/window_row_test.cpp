#include "dashboard/kit/window_row.h"

#include <gtest/gtest.h>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_row_object.h"
#include "dashboard/kit/window_row_time.h"
#include "dashboard/kit/window_row_title.h"
#include "dashboard/kit/window_section_label.h"
#include "dashboard/kit/window_type.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowRowTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view, double width = 300) {
    return ui::layout(
        ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, {view, ui::Spacer(0)})
            .frame(ui::FixedFrame{.width = width, .height = 600, .alignment = ui::Alignment::topLeading()}),
        {width, 600}, measurer_);
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;  // 6.5 points per 13-point character, 15.6 per line
};

TEST_F(WindowRowTest, LaterRowsDrawAHairlineAboveTheirCentredContent) {
  const ui::View dot = ui::Rectangle().frame(ui::FixedFrame{.width = 10, .height = 10});
  std::vector<ui::View> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(WindowRow{i == 0, 46, std::nullopt, {dot}}.view());
  const ui::LayoutTree tree = lay(ui::VStack({.spacing = 0}, rows));
  const auto shapes = drawnShapes(tree.root());
  ASSERT_EQ(shapes.size(), 5u);  // dot, hairline, dot, hairline, dot
  EXPECT_EQ(shapes[1].color, WindowColor::border);
  EXPECT_EQ(shapes[1].frame, (ui::Rect{0, 46, 300, 1}));
  EXPECT_EQ(shapes[2].frame, (ui::Rect{0, 47 + 18, 10, 10}));  // centred in 46
  EXPECT_EQ(shapes[4].frame.y, 46 + 47 + 1 + 18);

  const ui::View tall = ui::Rectangle().frame(ui::FixedFrame{.width = 10, .height = 60});
  const ui::LayoutTree grown = lay(WindowRow{false, 46, std::nullopt, {tall}}.view());
  EXPECT_EQ(drawnShapes(grown.root())[1].frame.y + 60, 61);
}

TEST_F(WindowRowTest, LeadingEdgeBarCoversTheWholeRowHairlineIncluded) {
  const ui::LayoutTree tree = lay(WindowRow{false, 46, WindowColor::pink, {ui::Text("Row")}}.view());
  const auto shapes = drawnShapes(tree.root());
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[1].color, WindowColor::pink);
  EXPECT_EQ(shapes[1].frame, (ui::Rect{0, 0, 3, 47}));
}

TEST_F(WindowRowTest, TitleTruncatesAndTimeKeepsItsIdealSizeRightAligned) {
  const ui::View title = WindowRowTitle{"A very long session name here", std::string("and a subtitle too long")}.view();
  const ui::View time = WindowRowTime{"12:30", std::string("a long caption")}.view().id("time");
  const ui::LayoutTree tree = lay(WindowRow{true, 46, std::nullopt, {title, ui::Spacer(0), time}}.view(), 200);
  const ui::LayoutNode* name = tree.find(ui::query::text("A very long session name here"));
  EXPECT_EQ(name->lines().size(), 1u);
  EXPECT_EQ(name->font(), WindowType::rowName.font());
  const ui::LayoutNode* caption = tree.find(ui::query::text("a long caption"));
  const ui::LayoutNode* clock = tree.find(ui::query::text("12:30"));
  EXPECT_EQ(caption->lines().front().text, "a long caption");
  EXPECT_LT(caption->frame().y, clock->frame().y);
  EXPECT_EQ(caption->frame().x + caption->frame().width, clock->frame().x + clock->frame().width);
  EXPECT_EQ(clock->foregroundColor(), WindowColor::ink);
  EXPECT_EQ(caption->foregroundColor(), WindowColor::muted);
}

TEST_F(WindowRowTest, ObjectIsASquareAndSectionLabelSitsTenUnderItsHairline) {
  const ui::LayoutTree object = lay(WindowRowObject{WindowArtName::slot, 40}.view());
  const ui::LayoutNode* art = object.find(ui::query::role(ui::Role::image));
  EXPECT_EQ(art->frame().size(), (ui::Size{40, 40}));
  EXPECT_EQ(std::get<ui::NamedContent>(art->node().content).name, "Images/Window/slot.png");

  const ui::LayoutTree label = lay(WindowSectionLabel{"Agents", true, WindowColor::muted}.view());
  EXPECT_EQ(drawnShapes(label.root()).front().frame, (ui::Rect{0, 0, 300, 1}));
  const ui::LayoutNode* text = label.find(ui::query::text("Agents"));
  EXPECT_EQ(text->frame().y, 11);
  EXPECT_EQ(text->font(), WindowType::label.font());
}

}  // namespace
}  // namespace tovix::dashboard
