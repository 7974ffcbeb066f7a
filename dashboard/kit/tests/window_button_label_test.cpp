#include "dashboard/kit/window_button_label.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

struct LabelCase {
  const char* name;
  WindowButtonLabel label;
  std::vector<double> symbolSizes;
  double spacing;
};

// The horizontal gaps between neighbouring items of the label's row.
std::vector<double> gaps(const ui::LayoutNode& row) {
  std::vector<double> found;
  for (std::size_t i = 1; i < row.children().size(); ++i) {
    const ui::Rect a = row.children()[i - 1]->frame();
    found.push_back(row.children()[i]->frame().x - (a.x + a.width));
  }
  return found;
}

TEST(WindowButtonLabelTest, ItemsSymbolSizesAndSpacing) {
  using S = WindowButtonSize;
  const LabelCase cases[] = {
      {"title only", {.title = "Open"}, {}, 8},
      {"leading regular", {.title = "Open", .systemImage = "plus"}, {15}, 8},
      {"leading small", {.title = "Open", .systemImage = "plus", .size = S::small}, {14}, 8},
      {"trailing", {.title = "Open", .systemImage = "plus", .trailingSystemImage = "chevron.down"}, {15, 13}, 4},
      {"trailing small", {.title = "Open", .trailingSystemImage = "chevron.down", .size = S::small}, {12}, 4},
      {"kbd", {.title = "Open", .kbd = "Esc"}, {}, 8},
  };
  ui::testing::FixedTextMeasurer measurer;
  for (const LabelCase& c : cases) {
    const ui::LayoutTree tree = ui::layout(c.label.view(), {400, 100}, measurer);
    std::vector<double> sizes;
    for (const ui::LayoutNode* s : tree.findAll(ui::query::role(ui::Role::symbol))) {
      sizes.push_back(s->font().size);
      EXPECT_EQ(s->font().family, "") << c.name << ": system font";
    }
    EXPECT_EQ(sizes, c.symbolSizes) << c.name;
    const ui::LayoutNode& row = tree.root().content();
    const std::size_t items = 1 + c.symbolSizes.size() + (c.label.kbd ? 1 : 0);
    ASSERT_EQ(row.children().size(), items) << c.name;
    EXPECT_EQ(gaps(row), std::vector<double>(items - 1, c.spacing)) << c.name;
    EXPECT_NE(tree.find(ui::query::text("Open")), nullptr) << c.name;
  }
}

TEST(WindowButtonLabelTest, KeyCapIsTwentyHighWithTwoMorePointsBeforeIt) {
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(WindowButtonLabel{.title = "Open", .kbd = "Esc"}.view(), {400, 100}, measurer);
  const ui::Rect title = tree.find(ui::query::text("Open"))->frame();
  const ui::Rect capText = tree.find(ui::query::text("Esc"))->frame();
  // 8 of spacing, 2 of extra padding, 6 inside the cap.
  EXPECT_DOUBLE_EQ(capText.x - (title.x + title.width), 8 + 2 + 6);
  const ui::LayoutNode& row = tree.root().content();
  EXPECT_EQ(row.children().back()->frame().height, 20);
}

}  // namespace
}  // namespace tovix::dashboard
