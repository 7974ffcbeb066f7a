#include <gtest/gtest.h>

#include <variant>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_shadow.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/layout_tree.h"
#include "ui/node.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_style.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

class WindowModifiers : public ::testing::Test {
 protected:
  ui::LayoutTree lay(const ui::View& view) { return ui::layout(view, {400, 300}, measurer_); }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowModifiers, WindowTextSetsTheFontOfEveryTextInside) {
  const ui::View row = windowText(ui::HStack({ui::Text("Agents"), ui::VStack({ui::Text("Home")})}), WindowType::meta);
  const ui::LayoutTree tree = lay(row);
  for (const char* text : {"Agents", "Home"}) {
    const ui::LayoutNode* node = tree.find(ui::query::text(text));
    ASSERT_NE(node, nullptr) << text;
    EXPECT_EQ(node->font(), WindowType::meta.font()) << text;
  }
}

TEST_F(WindowModifiers, WindowTextAppliesTrackingCaseAndDigits) {
  const ui::View labels = windowText(
      ui::VStack({ui::Text("Agents"), windowText(ui::Text("Home"), WindowType::rowTime)}), WindowType::eyebrow);
  const ui::LayoutTree tree = lay(labels);
  const ui::LayoutNode* eyebrow = tree.find(ui::query::text("Agents"));
  EXPECT_EQ(eyebrow->lines().front().text, "AGENTS");
  EXPECT_EQ(eyebrow->environment()[ui::tracking], 1.69);
  EXPECT_DOUBLE_EQ(eyebrow->frame().width, 6 * (6.5 + 1.69));
  const ui::LayoutNode* inner = tree.find(ui::query::text("Home"));
  EXPECT_EQ(inner->lines().front().text, "Home");  // not upper case inside the upper-case container
  EXPECT_TRUE(inner->environment()[ui::monospacedDigits]);
  EXPECT_EQ(inner->environment()[ui::tracking], 0);
}

TEST_F(WindowModifiers, LineBoxFixesTheHeightOnlyForStylesWithALineHeight) {
  const ui::View clockText = windowText(ui::Text("12:30"), WindowType::clock);
  const ui::LayoutTree clock = lay(windowLineBox(clockText, WindowType::clock));
  // 96-point text measures 115 high; its box is 86 and the text sits at the leading edge.
  EXPECT_EQ(clock.root().frame().height, 86);
  EXPECT_EQ(clock.find(ui::query::text("12:30"))->frame().x, clock.root().frame().x);

  const ui::View bodyText = windowText(ui::Text("Hello"), WindowType::body);
  EXPECT_EQ(&windowLineBox(bodyText, WindowType::body).node(), &bodyText.node());
}

TEST_F(WindowModifiers, ShadowsCastInkStraightDown) {
  struct Case {
    WindowShadow kind;
    double opacity;
    double blur;
    double y;
  };
  const Case cases[] = {
      {WindowShadow::railObject, 0.12, 0.5, 1}, {WindowShadow::stageProp, 0.14, 4, 10},
      {WindowShadow::heldObject, 0.18, 3, 6},   {WindowShadow::floating, 0.22, 9, 10},
      {WindowShadow::requestCard, 0.36, 14, 18}, {WindowShadow::popover, 0.26, 16, 18},
  };
  for (const auto& [kind, opacity, blur, y] : cases) {
    const ui::View view = windowShadow(ui::Rectangle(), kind);
    const auto& modifier = std::get<ui::Modifier>(view.node().content);
    const auto* shadow = std::get_if<ui::modifier::Shadow>(&modifier);
    ASSERT_NE(shadow, nullptr) << static_cast<int>(kind);
    EXPECT_EQ(shadow->color, WindowColor::ink.withOpacity(opacity)) << static_cast<int>(kind);
    EXPECT_EQ(shadow->color, color(kind));
    EXPECT_EQ(shadow->radius, blur) << static_cast<int>(kind);
    EXPECT_EQ(shadow->x, 0);
    EXPECT_EQ(shadow->y, y) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace tovix::dashboard
