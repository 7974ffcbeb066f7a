#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_popover_arrow.h"
#include "dashboard/kit/window_spinner.h"
#include "ui/display_list.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::dashboard {
namespace {

ui::DisplayList drawing(const ui::View& view, ui::Size window) {
  ui::Environment still;
  still.set(windowSnapshotMode, true);
  ui::testing::FixedTextMeasurer measurer;
  return ui::record(ui::layout(view, window, measurer, still).root());
}

template <class C>
std::vector<C> all(const ui::DisplayList& list) {
  std::vector<C> found;
  for (const auto& command : list.commands) {
    if (const auto* c = std::get_if<C>(&command)) found.push_back(*c);
  }
  return found;
}

TEST(CentredStrokesTest, TheSpinnersRingLiesOnItsFramesEdge) {
  const auto strokes = all<ui::draw::Stroke>(drawing(WindowSpinner{28, WindowColor::orange}.view(), {28, 28}));
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].lineWidth, 4);
  EXPECT_EQ(strokes[0].path.bounds(), (ui::Rect{0, 0, 28, 28})) << "half the line outside the frame";
}

ui::Point turned(ui::Point p, ui::Point about, double radians) {
  const double dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * std::cos(radians) - dy * std::sin(radians),
          about.y + dx * std::sin(radians) + dy * std::cos(radians)};
}

TEST(CentredStrokesTest, ThePopoverArrowsEdgeLineIsStrokedAlongItsThreePoints) {
  for (const ui::Edge pointing : {ui::Edge::top, ui::Edge::leading, ui::Edge::bottom, ui::Edge::trailing}) {
    const WindowPopoverArrow arrow{pointing};
    const ui::DisplayList list = drawing(arrow.view(), {14, 14});
    const auto strokes = all<ui::draw::Stroke>(list);
    const auto turns = all<ui::draw::PushRotation>(list);
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(turns.size(), 2u) << "the arrow's, then the edge line's";
    const ui::draw::Stroke& edge = strokes[0];
    EXPECT_EQ(edge.lineWidth, 1);
    EXPECT_EQ(edge.color, WindowColor::popoverEdge);
    // A rectangle's outline starts at its top-leading corner and runs clockwise:
    // half of it passes the top-trailing corner to the bottom-trailing one.
    ASSERT_EQ(edge.trim, (ui::StrokeTrim{0, 0.5}));
    const ui::Rect r = edge.path.bounds();
    std::array<ui::Point, 3> drawn{{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}}};
    for (ui::Point& p : drawn) p = turned(p, turns[1].anchor, turns[1].radians);
    auto expected = arrow.edgeLine();
    // Either way along the line.
    if (std::abs(drawn[0].x - expected[0].x) + std::abs(drawn[0].y - expected[0].y) > 1e-9) {
      std::swap(expected[0], expected[2]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-9) << static_cast<int>(pointing) << " point " << i;
      EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-9) << static_cast<int>(pointing) << " point " << i;
    }
  }
}

}  // namespace
}  // namespace tovix::dashboard
