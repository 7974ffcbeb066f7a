#include "dashboard/kit/window_segmented.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dashboard/kit/tests/kit_probe.h"
#include "dashboard/kit/window_color.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

using testing::drawnShapes;
using Style = WindowSegmentedStyle;

class WindowSegmentedTest : public ::testing::Test {
 protected:
  ui::LayoutTree lay(Style style, std::vector<WindowSegmentOption<int>> options, bool reduceMotion = false) {
    const ui::Binding<int> binding{[this] { return selection; },
                                   [this](int v) {
                                     selection = v;
                                     writes.push_back(ui::currentAnimation());
                                   }};
    ui::Environment environment;
    environment.set(ui::accessibilityReduceMotion, reduceMotion);
    return ui::layout(WindowSegmented<int>{std::move(options), binding, style}.view(), {400, 200}, measurer_,
                      environment);
  }
  static std::vector<WindowSegmentOption<int>> repeats() {
    return {{1, "Once", std::string("one run")}, {2, "Twice", std::string("two runs")}, {3, "Forever", std::nullopt}};
  }
  static std::size_t raised(const ui::LayoutTree& tree) {
    std::size_t count = 0;
    for (const auto& shape : drawnShapes(tree.root())) count += shape.color == ui::Color::white();
    return count;
  }

  int selection = 0;
  std::vector<std::optional<ui::Animation>> writes;

 private:
  ui::testing::FixedTextMeasurer measurer_;
};

TEST_F(WindowSegmentedTest, OnlyTheSegmentEqualToTheSelectionIsRaisedAndSelected) {
  const ui::LayoutTree none = lay(Style::regular, repeats());
  EXPECT_EQ(raised(none), 0u);
  for (const ui::LayoutNode* b : none.findAll(ui::query::role(ui::Role::button))) {
    EXPECT_FALSE(ui::isAccessibilitySelected(*b));
  }
  EXPECT_TRUE(none.find(ui::query::button("Twice two runs"))->tap());
  EXPECT_EQ(selection, 2);

  const ui::LayoutTree two = lay(Style::regular, repeats());
  EXPECT_EQ(raised(two), 1u);
  EXPECT_TRUE(ui::isAccessibilitySelected(*two.find(ui::query::button("Twice two runs"))));
  EXPECT_TRUE(two.find(ui::query::button("Twice two runs"))->tap());
  EXPECT_EQ(writes.size(), 2u);  // written again, though unchanged
  EXPECT_EQ(writes[0], ui::Animation::timingCurve({0.65, 0.05}, {0.36, 1}, 0.2));

  EXPECT_TRUE(lay(Style::regular, repeats(), true).find(ui::query::button("Once one run"))->tap());
  EXPECT_EQ(writes.back(), std::nullopt);
}

TEST_F(WindowSegmentedTest, RegularFillsTheWidthAndInlineHugsItsTitlesThirtyTall) {
  const ui::LayoutTree regular = lay(Style::regular, repeats());
  const auto track = drawnShapes(regular.root()).front();
  EXPECT_DOUBLE_EQ(track.frame.width, 400);
  for (const ui::LayoutNode* b : regular.findAll(ui::query::role(ui::Role::button))) {
    EXPECT_GE(b->frame().height, 48);
  }

  const ui::LayoutTree inlined = lay(Style::inline_, repeats());
  EXPECT_EQ(inlined.find(ui::query::text("one run")), nullptr);
  double width = 6 + 3 * 2;
  for (const ui::LayoutNode* b : inlined.findAll(ui::query::role(ui::Role::button))) {
    EXPECT_EQ(b->frame().height, 30);
    width += b->frame().width;
  }
  EXPECT_DOUBLE_EQ(drawnShapes(inlined.root()).front().frame.width, width);

  const ui::LayoutTree empty = lay(Style::inline_, {});
  EXPECT_EQ(drawnShapes(empty.root()).front().frame.size(), (ui::Size{6, 6}));
}

}  // namespace
}  // namespace tovix::dashboard
