#include "dashboard/kit/window_columns.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::dashboard {
namespace {

using C = WindowColumn;

struct WidthCase {
  const char* name;
  std::vector<C> columns;
  std::optional<double> width;
  std::size_t count;
  std::vector<double> expected;
};

TEST(WindowColumnsTest, WidthsShareFlexibleRoomAndShrinkOnlyFixedColumns) {
  const std::vector<C> pair{C::flexible(420), C::fixed(360, 300)};
  const WidthCase cases[] = {
      {"ideal", pair, std::nullopt, 2, {420, 360}},
      {"fits", pair, 1000, 2, {626, 360}},
      {"half the shrinkable room", pair, 764, 2, {420, 330}},
      {"fraction capped at one", pair, 700, 2, {420, 300}},
      {"extra child gets a flexible column", pair, 1000, 3, {420, 360, 306}},
      {"fewer children than columns", pair, 500, 1, {500}},
      {"no children", pair, 500, 0, {}},
      {"only fixed with room to spare", {C::fixed(100, 80), C::fixed(50, 50)}, 400, 2, {100, 50}},
      {"fixed without room to give", {C::fixed(100, 100), C::fixed(50, 50)}, 100, 2, {100, 50}},
      {"shrunk to whole points", {C::fixed(360, 300), C::fixed(200, 170)}, 534, 2, {333, 186}},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(WindowColumns(c.columns, 14).widths(c.width, c.count), c.expected) << c.name;
  }
}

class WindowColumnsLayoutTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(std::vector<ui::View> children, ui::Size window, bool openHeight) {
    ui::View row =
        ui::CustomLayout(std::make_shared<WindowColumns>(std::vector<C>{C::flexible(420), C::fixed(360, 300)}, 14),
                         std::move(children))
            .id("row");
    if (openHeight) row = ui::fixedSize(row, false, true);
    return ui::layout(row, window, measurer_);
  }
  static ui::View block(const char* id, double height) {
    // Grows to whatever height it is offered, `height` at least.
    return ui::VStack({.spacing = 0}, {ui::Rectangle().frame(ui::FixedFrame{.height = height}), ui::Spacer(0)}).id(id);
  }

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowColumnsLayoutTest, PlacesTopAlignedColumnsOfferingTheRowsHeight) {
  const ui::LayoutTree tree = lay({block("a", 100), block("b", 240)}, {1000, 800}, true);
  const ui::Rect row = tree.find(ui::query::id("row"))->frame();
  EXPECT_EQ(row.size(), (ui::Size{1000, 240}));  // as tall as the tallest child
  // Both children are offered the full row height, so the shorter one grows to it.
  EXPECT_EQ(tree.find(ui::query::id("a"))->frame(), (ui::Rect{0, row.y, 626, 240}));
  EXPECT_EQ(tree.find(ui::query::id("b"))->frame(), (ui::Rect{640, row.y, 360, 240}));
}

TEST_F(WindowColumnsLayoutTest, AProposedHeightIsTheRowsHeightAndNoChildrenMeasureZero) {
  EXPECT_EQ(lay({block("a", 100)}, {1000, 500}, false).find(ui::query::id("row"))->frame().height, 500);
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree empty = ui::layout(
      ui::CustomLayout(std::make_shared<WindowColumns>(std::vector<C>{C::fixed(10, 5)}, 14), {}).fixedSize().id("row"),
      {300, 300}, measurer);
  EXPECT_EQ(empty.find(ui::query::id("row"))->frame().size(), (ui::Size{0, 0}));
}

}  // namespace
}  // namespace tovix::dashboard
