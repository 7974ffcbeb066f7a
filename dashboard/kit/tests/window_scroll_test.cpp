#include "dashboard/kit/window_scroll.h"

#include <gtest/gtest.h>

#include <memory>

#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_min_height_layout.h"
#include "ui/custom_layout.h"
#include "ui/layout_tree.h"
#include "ui/scroll_view.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

// 13-point text: lines 15.6 tall.
class WindowScrollTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const WindowScroll& scroll, bool snapshot = false) {
    ui::Environment environment;
    environment.set(windowSnapshotMode, snapshot);
    return ui::layout(scroll.view(), {300, 200}, measurer_, environment);
  }
  static ui::View page(double bodyHeight) {
    return ui::VStack({.spacing = 0}, {ui::Rectangle().frame(ui::FixedFrame{.height = bodyHeight}).id("body"),
                                       ui::Spacer(0), ui::Text("Footer").id("footer")})
        .id("page");
  }
  static bool scrolls(const ui::LayoutTree& tree) {
    for (const ui::LayoutNode* n : tree.findAll(ui::query::role(ui::Role::layout))) {
      if (dynamic_cast<const ui::ScrollLayout*>(ui::customLayout(*n))) return true;
    }
    return false;
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowScrollTest, FillingTheViewportPushesAFooterToTheBottomOfShortContent) {
  const ui::LayoutTree tree = lay({.fillsViewport = true, .content = [] { return page(50); }});
  EXPECT_TRUE(scrolls(tree));
  EXPECT_EQ(tree.find(ui::query::id("page"))->frame(), (ui::Rect{0, 0, 300, 200}));
  const ui::Rect footer = tree.find(ui::query::id("footer"))->frame();
  EXPECT_DOUBLE_EQ(footer.y + footer.height, 200);
}

TEST_F(WindowScrollTest, ContentKeepsItsNaturalHeightWhenTallerOrWhenNotFilling) {
  const ui::LayoutTree tall = lay({.fillsViewport = true, .content = [] { return page(500); }});
  EXPECT_DOUBLE_EQ(tall.find(ui::query::id("page"))->frame().height, 515.6);

  const ui::LayoutTree loose = lay({.fillsViewport = false, .content = [] { return page(50); }});
  EXPECT_EQ(loose.find(ui::query::id("page"))->frame(), (ui::Rect{0, 0, 300, 65.6}));
}

TEST_F(WindowScrollTest, SnapshotModeCutsTallContentToTheRoomWithoutScrolling) {
  const ui::LayoutTree tree = lay({.fillsViewport = true, .content = [] { return page(500); }}, true);
  EXPECT_FALSE(scrolls(tree));
  const ui::LayoutNode* page = tree.find(ui::query::id("page"));
  EXPECT_EQ(page->frame().y, 0);  // top-aligned, running past the bottom edge
  bool clippedToRoom = false;
  for (const ui::LayoutNode* n = page; n; n = n->parent()) {
    const auto* m = std::get_if<ui::Modifier>(&n->node().content);
    if (m && std::holds_alternative<ui::modifier::Clip>(*m)) clippedToRoom = n->frame() == ui::Rect{0, 0, 300, 200};
  }
  EXPECT_TRUE(clippedToRoom);
}

TEST(WindowMinHeightLayoutTest, GrowsAFlexibleChildToTheMinimumAndKeepsTallerOnes) {
  ui::testing::FixedTextMeasurer measurer;
  auto lay = [&](double minHeight, ui::View child) {
    return ui::layout(
        ui::CustomLayout(std::make_shared<WindowMinHeightLayout>(minHeight), {child.id("child")}).id("box"), {300, 400},
        measurer);
  };
  const ui::View growing = ui::VStack({ui::Text("Top"), ui::Spacer()});
  ui::LayoutTree tree = lay(120, growing);
  EXPECT_EQ(tree.find(ui::query::id("box"))->frame().size(), (ui::Size{300, 120}));
  EXPECT_EQ(tree.find(ui::query::id("child"))->frame().height, 120);

  tree = lay(10, ui::Rectangle().frame(ui::FixedFrame{.height = 80}));
  EXPECT_EQ(tree.find(ui::query::id("box"))->frame().height, 80);
  EXPECT_EQ(
      ui::layout(ui::CustomLayout(std::make_shared<WindowMinHeightLayout>(50), {}).id("box"), {300, 400}, measurer)
          .find(ui::query::id("box"))
          ->frame()
          .size(),
      (ui::Size{0, 0}));
}

TEST(WindowEnvironmentTest, DefaultsWithoutAnyWriter) {
  const ui::Environment environment;
  EXPECT_FALSE(environment[windowSnapshotMode]);
  EXPECT_EQ(environment[windowStageShrink], 0);
}

}  // namespace
}  // namespace tovix::dashboard
