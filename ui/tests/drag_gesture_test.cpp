#include "ui/drag_gesture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ui/pointer_tracker.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

using Events = std::vector<std::string>;

// One step of a pointer's path: a press, a move, a release, or the tree laid
// out again under a pointer that stayed.
struct Step {
  enum Kind { press, move, release, update } kind;
  Point at;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  Events expected;
};

std::string describe(const std::string& name, const DragValue& v) {
  std::ostringstream out;
  out << name << ' ' << v.location.x << ',' << v.location.y << " by " << v.translation.width << ','
      << v.translation.height << " from " << v.startLocation.x << ',' << v.startLocation.y;
  return out.str();
}

// Two 100 x 20 rows in a 100 x 40 window: the top one (y 0-20) is draggable
// and tappable; the bottom one has neither.
TEST(UiDragGesture, TheTrackerTellsDragsFromTapsAlongThePointersPath) {
  const std::vector<Case> cases = {
      {"a press released in place taps",
       {{Step::press, {50, 10}}, {Step::release, {50, 10}}},
       {"press:on", "press:off", "tap"}},
      {"moving less than the minimum distance still taps",
       {{Step::press, {50, 10}}, {Step::move, {56, 17}}, {Step::release, {56, 17}}},
       {"press:on", "press:off", "tap"}},
      {"a drag begins at the minimum distance, lets go of the press and never taps",
       {{Step::press, {50, 10}},
        {Step::move, {55, 10}},
        {Step::move, {60, 10}},
        {Step::update, {}},
        {Step::move, {70, 15}},
        {Step::release, {75, 15}}},
       {"press:on", "press:off", "changed 60,10 by 10,0 from 50,10", "changed 70,15 by 20,5 from 50,10",
        "ended 75,15 by 25,5 from 50,10"}},
      {"a drag that leaves its view and comes back still does not tap",
       {{Step::press, {50, 10}}, {Step::move, {50, 30}}, {Step::move, {50, 10}}, {Step::release, {50, 10}}},
       {"press:on", "press:off", "changed 50,30 by 0,20 from 50,10", "changed 50,10 by 0,0 from 50,10",
        "ended 50,10 by 0,0 from 50,10"}},
      {"a release far from the press ends a drag that no move began",
       {{Step::press, {10, 10}}, {Step::release, {90, 10}}},
       {"press:on", "press:off", "ended 90,10 by 80,0 from 10,10"}},
      {"a press outside the draggable view drags nothing",
       {{Step::press, {50, 30}}, {Step::move, {50, 10}}, {Step::release, {50, 10}}},
       {}},
  };

  testing::FixedTextMeasurer measurer;
  for (const Case& c : cases) {
    Events events;
    const View draggable = onDrag(Rectangle()
                                      .frame({.width = 100, .height = 20})
                                      .onPress([&](bool on) { events.push_back(on ? "press:on" : "press:off"); })
                                      .onTapGesture([&] { events.push_back("tap"); }),
                                  {.changed = [&](const DragValue& v) { events.push_back(describe("changed", v)); },
                                   .ended = [&](const DragValue& v) { events.push_back(describe("ended", v)); }});
    const LayoutTree tree =
        layout(VStack({.spacing = 0}, {draggable, Rectangle().frame({.width = 100, .height = 20})}), {100, 40},
               measurer);
    PointerTracker tracker;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::press: tracker.press(tree, step.at); break;
        case Step::move: tracker.move(tree, step.at); break;
        case Step::release: tracker.release(tree, step.at); break;
        case Step::update: tracker.update(tree); break;
      }
    }
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

TEST(UiDragGesture, ADraggableViewTakesTheClicksOfWhatLiesBelowIt) {
  int taps = 0;
  testing::FixedTextMeasurer measurer;
  const LayoutTree tree = layout(
      ZStack({Button(Rectangle(), [&] { ++taps; }).frame({.width = 100, .height = 40}),
              onDrag(Rectangle().frame({.width = 100, .height = 20}), {})}),
      {100, 40}, measurer);
  EXPECT_FALSE(tree.tap({50, 20})) << "the handle covers the button's middle";
  EXPECT_TRUE(tree.tap({50, 35}));
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tovix::ui
