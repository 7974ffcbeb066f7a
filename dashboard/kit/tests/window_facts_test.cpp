#include "dashboard/kit/window_facts.h"

#include <gtest/gtest.h>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_empty_block.h"
#include "dashboard/kit/window_notice_row.h"
#include "dashboard/kit/window_type.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowBlocksTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view, ui::Size window = {500, 300}) {
    return ui::layout(view.frame(ui::FixedFrame{
                          .width = window.width, .height = window.height, .alignment = ui::Alignment::topLeading()}),
                      window, measurer_);
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;  // 13-point text: 6.5 per character, 15.6 per line
};

TEST_F(WindowBlocksTest, FactsAreTopAlignedTwentyEightApartAndLinkOnlyWithAnAction) {
  int opened = 0;
  const WindowFacts facts{{{"Agent", "Claude Code", {}}, {"Folder", "tovix", [&] { ++opened; }}}};
  const ui::LayoutTree tree = lay(facts.view());
  EXPECT_EQ(drawnShapes(tree.root()).front().frame, (ui::Rect{0, 0, 500, 1}));
  const ui::LayoutNode* agent = tree.find(ui::query::text("Agent"));
  EXPECT_EQ(agent->frame().y, 13);
  EXPECT_EQ(agent->foregroundColor(), WindowColor::muted);
  const ui::LayoutNode* plain = tree.find(ui::query::text("Claude Code"));
  EXPECT_EQ(plain->font(), WindowType::rowName.font());
  EXPECT_EQ(plain->foregroundColor(), WindowColor::ink);
  EXPECT_EQ(tree.find(ui::query::button("Claude Code")), nullptr);

  const ui::LayoutNode* folder = tree.find(ui::query::text("Folder"));
  EXPECT_EQ(folder->frame().x, plain->frame().width + 28);
  const ui::LayoutNode* link = tree.find(ui::query::button("tovix"));
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->find(ui::query::role(ui::Role::symbol)), nullptr);
  EXPECT_EQ(std::get<ui::NamedContent>(link->find(ui::query::role(ui::Role::symbol))->node().content).name,
            "chevron.right");
  EXPECT_TRUE(link->tap());
  EXPECT_EQ(opened, 1);

  const ui::LayoutTree empty = lay(WindowFacts{}.view());
  EXPECT_EQ(empty.root().content().frame().height, 13);
}

TEST_F(WindowBlocksTest, EmptyBlockCentresInItsAreaWrapsItsTextAndSpacesTheButton) {
  bool performed = false;
  const std::string explanation = "Sessions show up here once an agent starts working in one of your folders.";
  const WindowEmptyBlock block{
      WindowArtName::code, "No sessions yet", explanation,
      WindowBlockAction{"Connect", WindowButtonRole::secondary, "plus", [&] { performed = true; }}};
  const ui::LayoutTree tree = lay(block.view().frame(ui::FixedFrame{.width = 300}), {300, 400});
  const ui::LayoutNode* text = tree.find(ui::query::text(explanation));
  EXPECT_GT(text->lines().size(), 1u);
  EXPECT_EQ(text->lines().back().text.back(), '.');  // wrapped, not truncated
  const ui::LayoutNode* button = tree.find(ui::query::button("Connect"));
  ASSERT_NE(button, nullptr);
  EXPECT_NEAR(button->frame().y - (text->frame().y + text->frame().height), 14, 1e-9);
  const ui::LayoutNode* art = tree.find(ui::query::role(ui::Role::image));
  EXPECT_EQ(art->frame().height, 56);
  EXPECT_NEAR(tree.find(ui::query::text("No sessions yet"))->frame().y - (art->frame().y + 56), 10, 1e-9);
  // Centred: as much room above the art as below the button.
  EXPECT_NEAR(art->frame().y, 400 - (button->frame().y + button->frame().height), 1e-9);
  EXPECT_TRUE(button->tap());
  EXPECT_TRUE(performed);

  const ui::LayoutTree bare = lay(WindowEmptyBlock{WindowArtName::code, "Nothing", "Quiet."}.view());
  EXPECT_TRUE(bare.findAll(ui::query::role(ui::Role::button)).empty());
}

TEST_F(WindowBlocksTest, NoticeRowPadsOrFixesItsHeightAndPushesTrailingControlsRight) {
  const ui::View trailing = ui::Rectangle().frame(ui::FixedFrame{.width = 60, .height = 20}).id("trailing");
  const std::string longText = "An update is ready and will be installed the next time the application restarts";
  const ui::LayoutTree wrapped =
      lay(WindowNoticeRow{"arrow.down", longText, std::nullopt, std::nullopt, trailing}.view());
  const ui::LayoutNode* message = wrapped.find(ui::query::text(longText));
  EXPECT_EQ(message->lines().size(), 2u);
  EXPECT_EQ(message->font(), WindowType::bodyStrong.font());
  const auto shapes = drawnShapes(wrapped.root());
  EXPECT_EQ(shapes[0].color, WindowColor::chip);
  EXPECT_DOUBLE_EQ(shapes[0].frame.height, message->frame().height + 24);
  EXPECT_EQ(shapes[0].frame.width, 500);
  const ui::Rect t = wrapped.find(ui::query::id("trailing"))->frame();
  EXPECT_EQ(t.x + t.width, 500 - 14);
  EXPECT_GE(t.x - (message->frame().x + message->frame().width), 8);

  const ui::LayoutTree fixed =
      lay(WindowNoticeRow{"info", longText, std::string("Version 2.1"), 44.0, trailing}.view());
  EXPECT_EQ(drawnShapes(fixed.root())[0].frame.height, 44);
  EXPECT_EQ(fixed.find(ui::query::text(longText))->lines().size(), 1u);
  EXPECT_EQ(fixed.find(ui::query::text("Version 2.1"))->foregroundColor(), WindowColor::muted);
}

}  // namespace
}  // namespace tovix::dashboard
