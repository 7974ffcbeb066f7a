#include "dashboard/connect_rows/agent_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_layout.h"
#include "dashboard/kit/window_space.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

// The laid-out picture loaded from `name`.
ui::Query picture(std::string name) {
  return {[name](const ui::LayoutNode& node) {
    const auto* named = std::get_if<ui::NamedContent>(&node.node().content);
    return node.role() == ui::Role::image && named && named->name == name;
  }};
}

class AgentStageTest : public ::testing::Test {
 protected:
  // Laid out at the top of a page.
  ui::LayoutTree lay(const AgentStage& stage, double width) {
    return ui::layout(ui::VStack({stage.view(), ui::Spacer()}), {width, WindowLayout::stageHeight + 100}, measurer);
  }

  AgentStage stage{.backTitle = "Codex",
                   .eyebrow = "Codex · IDE extension",
                   .name = "Pim",
                   .action = "finds your terminal.",
                   .note = "I'll jump to the right tab.",
                   .back = [this] { ++backs; }};
  ui::testing::FixedTextMeasurer measurer;
  int backs = 0;
};

TEST_F(AgentStageTest, TheMascotKeepsItsDistanceFromTheRightOnNarrowStagesAndItsShareOnWideOnes) {
  const struct {
    double width;
    double mascotX;
    double copyWidth;
  } cases[] = {
      {1084, 748, 684}, {900, 564, 500}, {400, 64, 0}, {300, -36, 0}, {1200, 828, 764}, {1400, 966, 902},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AgentStage::mascotX(c.width), c.mascotX) << c.width;
    EXPECT_EQ(AgentStage::copyWidth(c.width), c.copyWidth) << c.width;
  }
}

TEST_F(AgentStageTest, TheMascotStandsAtItsPlaceAboveTheFloorAndTheCopyBesideIt) {
  for (const double width : {900.0, 1084.0, 1300.0}) {
    const auto tree = lay(stage, width);
    const auto* slot = tree.find(picture(resourceName(WindowArtName::slot)));
    ASSERT_TRUE(slot) << width;
    EXPECT_EQ(slot->frame().x + slot->frame().width / 2,
              AgentStage::mascotX(width) + std::round(AgentStage::kMascotHeight * 0.66) / 2)
        << width << ": the slot is centred in the figure";
    EXPECT_EQ(slot->frame().y + slot->frame().height, WindowLayout::stageHeight - AgentStage::kMascotBottom) << width;
    EXPECT_EQ(slot->frame().height, WindowStageMascotSource::placeholderHeight) << width;
    const auto* eyebrow = tree.find(ui::query::text("Codex · IDE extension"));
    ASSERT_TRUE(eyebrow);
    EXPECT_EQ(eyebrow->frame().x, WindowSpace::stageInset);
    const ui::Rect headline = tree.find(ui::query::text("Pim finds your terminal."))->frame();
    EXPECT_LE(headline.x + headline.width, WindowSpace::stageInset + AgentStage::copyWidth(width)) << width;
  }
}

TEST_F(AgentStageTest, ABackTitleAddsTheBackButtonAndMovesTheCopyDown) {
  const struct {
    std::optional<std::string> backTitle;
    double copyTop;
  } cases[] = {{"Codex", 40}, {std::nullopt, 32}};
  for (const auto& c : cases) {
    AgentStage shown = stage;
    shown.backTitle = c.backTitle;
    const auto tree = lay(shown, 1084);
    EXPECT_EQ(tree.find(ui::query::text("Codex · IDE extension"))->frame().y, c.copyTop);
    const auto* back = tree.find(ui::query::button("Codex"));
    ASSERT_EQ(back != nullptr, c.backTitle.has_value());
    if (!back) continue;
    EXPECT_EQ(back->frame().x, 38);
    EXPECT_EQ(back->frame().y, 12);
    EXPECT_TRUE(back->tap());
    EXPECT_EQ(backs, 1);
  }
}

TEST_F(AgentStageTest, AStillMascotShowsItsPictureAndAnyOtherTheEmptySlot) {
  const std::string slot = resourceName(WindowArtName::slot);
  const struct {
    WindowStageMascotSource mascot;
    std::string picture;
    double height;
  } cases[] = {
      {WindowStageMascotSource::still(WindowImageSource::url("https://example.com/pim.png")),
       "https://example.com/pim.png", AgentStage::kMascotHeight},
      {WindowStageMascotSource::placeholder(), slot, WindowStageMascotSource::placeholderHeight},
      {WindowStageMascotSource::live("file:///clips/pim-idle.mov"), slot, WindowStageMascotSource::placeholderHeight},
  };
  for (const auto& c : cases) {
    AgentStage shown = stage;
    shown.mascot = c.mascot;
    const auto tree = lay(shown, 1084);
    const auto figures = tree.findAll(picture(c.picture));
    ASSERT_EQ(figures.size(), 1u) << c.picture;
    EXPECT_EQ(figures[0]->frame().y + figures[0]->frame().height,
              WindowLayout::stageHeight - AgentStage::kMascotBottom);
    EXPECT_EQ(figures[0]->frame().height, c.height) << c.picture;
  }
}

}  // namespace
}  // namespace tovix::dashboard
