#include "dashboard/kit/window_choice_tile.h"

#include <gtest/gtest.h>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_check_badge.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_preset.h"
#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;

class WindowChoiceTileTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view) {
    return ui::layout(view.frame(ui::FixedFrame{.width = 200}), {200, 300}, measurer_);
  }
  ui::LayoutTree layHugging(const ui::View& view) {
    return ui::layout(ui::fixedSize(view, true, true), {600, 300}, measurer_);
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowChoiceTileTest, BadgeTickIsScaledToTheBadge) {
  for (double size : {16.0, 18.0}) {
    ui::testing::FixedTextMeasurer measurer;
    const ui::LayoutTree tree = ui::layout(WindowCheckBadge{size}.view(), {100, 100}, measurer);
    const ui::LayoutNode* tick = tree.find(ui::query::role(ui::Role::symbol));
    EXPECT_DOUBLE_EQ(tick->font().size, size * 0.55);
    EXPECT_EQ(tick->font().weight, ui::FontWeight::heavy);
    EXPECT_EQ(tick->foregroundColor(), ui::Color::white());
    EXPECT_EQ(drawnShapes(tree.root()).front().frame.size(), (ui::Size{size, size}));
  }
}

TEST_F(WindowChoiceTileTest, SelectionSwapsFillBorderAndBadgeWithoutMovingAnything) {
  const ui::View icon = ui::Rectangle().frame(ui::FixedFrame{.width = 40, .height = 40}).id("icon");
  std::optional<ui::Rect> iconAtRest;
  for (bool selected : {false, true}) {
    const ui::LayoutTree tree = lay(WindowChoiceTile{"Codex", std::string("Connected"), selected, 110, icon}.view());
    const auto shapes = drawnShapes(tree.root());
    EXPECT_EQ(shapes[0].frame, (ui::Rect{0, 95, 200, 110}));
    EXPECT_EQ(shapes[0].color, selected ? WindowColor::tint : WindowColor::white);
    const auto border = std::find_if(shapes.begin(), shapes.end(), [](auto& s) { return s.shape.borderWidth > 0; });
    EXPECT_EQ(border->color, selected ? WindowColor::ink : WindowColor::border);
    EXPECT_EQ(border->shape.borderWidth, selected ? 2 : 1);
    const ui::LayoutNode* tick = tree.find(ui::query::role(ui::Role::symbol));
    EXPECT_EQ(tick != nullptr, selected);
    if (tick) {
      EXPECT_EQ(shapes.back().frame, (ui::Rect{200 - 6 - 16, 95 + 6, 16, 16}));
    }
    const ui::Rect iconFrame = tree.find(ui::query::id("icon"))->frame();
    if (iconAtRest) {
      EXPECT_EQ(iconFrame, *iconAtRest);
    }
    iconAtRest = iconFrame;
    EXPECT_EQ(ui::isAccessibilitySelected(tree.root().content()) ||
                  ui::isAccessibilitySelected(*tree.root().children().front()),
              selected);
  }
}

TEST_F(WindowChoiceTileTest, TileWithoutSubtitleCentresIconAndTitle) {
  const ui::View icon = ui::Rectangle().frame(ui::FixedFrame{.width = 40, .height = 40}).id("icon");
  const ui::LayoutTree tree =
      lay(WindowChoiceTile{"A much longer agent name than fits", std::nullopt, false, 100, icon}.view());
  const ui::Rect iconFrame = tree.find(ui::query::id("icon"))->frame();
  const ui::LayoutNode* title = tree.find(ui::query::text("A much longer agent name than fits"));
  EXPECT_EQ(title->lines().size(), 1u);
  const double top = iconFrame.y - 100;
  const double bottom = 200 - (title->frame().y + title->frame().height);
  EXPECT_NEAR(top, bottom, 1e-9);
  EXPECT_EQ(tree.findAll(ui::query::role(ui::Role::text)).size(), 1u);
}

TEST_F(WindowChoiceTileTest, PresetClusterSizesByPictureCount) {
  struct Case {
    std::vector<WindowArtName> arts;
    double clusterWidth;
    std::vector<ui::Rect> pictures;  // relative to the cluster
  };
  const Case cases[] = {
      {{}, 64, {}},
      {{WindowArtName::home}, 48, {{0, 2, 48, 40}}},
      {{WindowArtName::home, WindowArtName::code, WindowArtName::bell}, 64, {{0, 0, 40, 40}, {30, 12, 30, 30}}},
  };
  for (const Case& c : cases) {
    const ui::LayoutTree tree = layHugging(WindowPreset{"Focus", std::nullopt, c.arts, false}.view());
    const auto images = tree.findAll(ui::query::role(ui::Role::image));
    ASSERT_EQ(images.size(), c.pictures.size());
    const ui::Rect outline = drawnShapes(tree.root()).back().frame;
    const ui::Rect title = tree.find(ui::query::text("Focus"))->frame();
    EXPECT_EQ(title.x - 10 - c.clusterWidth - outline.x, 8);
    const ui::Point cluster{outline.x + 8, outline.y + 4};  // 44 high, centred in 52
    for (std::size_t i = 0; i < images.size(); ++i) {
      const ui::Rect frame = images[i]->frame();  // shifts included
      EXPECT_EQ((ui::Rect{frame.x - cluster.x, frame.y - cluster.y, frame.width, frame.height}), c.pictures[i]);
    }
  }
}

TEST_F(WindowChoiceTileTest, SelectedPresetGainsTheBadgeTwelveAfterItsTexts) {
  for (bool selected : {false, true}) {
    const ui::LayoutTree tree =
        layHugging(WindowPreset{"Deep work", std::string("90 min"), {WindowArtName::code}, selected}.view());
    const auto shapes = drawnShapes(tree.root());
    const ui::Rect outline = shapes.back().frame;
    EXPECT_EQ(outline.height, 52);
    EXPECT_EQ(shapes.back().shape.borderWidth, selected ? 2 : 1);
    const ui::Rect title = tree.find(ui::query::text("Deep work"))->frame();
    const double textsEnd = title.x + title.width;
    const ui::LayoutNode* tick = tree.find(ui::query::role(ui::Role::symbol));
    ASSERT_EQ(tick != nullptr, selected);
    if (selected) {
      const ui::Rect badge = shapes[shapes.size() - 2].frame;
      EXPECT_NEAR(badge.x - textsEnd, 12, 1e-9);
      EXPECT_EQ(badge.width, 18);
      EXPECT_NEAR(outline.x + outline.width - (badge.x + badge.width), 12, 1e-9);
    } else {
      EXPECT_NEAR(outline.x + outline.width - textsEnd, 14, 1e-9);
    }
  }
}

}  // namespace
}  // namespace tovix::dashboard
