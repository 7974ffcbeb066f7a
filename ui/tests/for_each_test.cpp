#include "ui/for_each.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layout_tree.h"
#include "ui/pointer_tracker.h"
#include "ui/query.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

using Events = std::vector<std::string>;

// Rows 100 x 20 from the window's top: the first spans y 0-20, the second y 20-40.
class UiForEach : public ::testing::Test {
 protected:
  LayoutTree lay(const std::vector<std::string>& items) {
    return layout(VStack({.spacing = 0}, ForEach(
                                             items, [](const std::string& item) { return item; },
                                             [this](const std::string& item) {
                                               return Rectangle()
                                                   .frame({.width = 100, .height = 20})
                                                   .onHover([this, item](bool on) {
                                                     events_.push_back(item + (on ? ":on" : ":off"));
                                                   })
                                                   .onTapGesture([this, item] { events_.push_back(item + ":tap"); });
                                             }))
                      .frame({.width = 100, .height = 80, .alignment = Alignment::top()}),
                  {100, 80}, measurer_);
  }
  Events take() { return std::exchange(events_, {}); }

  PointerTracker tracker_;
  Events events_;

 private:
  testing::FixedTextMeasurer measurer_;
};

TEST_F(UiForEach, ItemsAreFoundByTheirIds) {
  const LayoutTree tree = lay({"a", "b"});
  const LayoutNode* b = tree.find(query::id("b"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->frame(), (Rect{0, 20, 100, 20}));
}

TEST_F(UiForEach, HoverAndPressFollowTheirItemWhenItemsAreInsertedBeforeIt) {
  const Point second{50, 30};
  const Point third{50, 50};
  tracker_.move(lay({"a", "b"}), second);
  EXPECT_EQ(take(), Events{"b:on"});

  const LayoutTree inserted = lay({"a", "new", "b"});
  tracker_.update(inserted);
  EXPECT_EQ(take(), (Events{"b:off", "new:on"})) << "b slid down from under the pointer, and new took its place";
  tracker_.move(inserted, third);
  EXPECT_EQ(take(), (Events{"new:off", "b:on"}));
  tracker_.move(lay({"first", "a", "new", "b"}), Point{50, 70});
  EXPECT_EQ(take(), Events{}) << "the pointer moved along with b";

  tracker_.press(lay({"a", "b"}), second);
  const LayoutTree reordered = lay({"b", "a"});
  tracker_.move(reordered, Point{50, 10});
  EXPECT_TRUE(tracker_.release(reordered, Point{50, 10})) << "released on the item it pressed";
  EXPECT_EQ(take(), (Events{"b:tap"}));
}

}  // namespace
}  // namespace tovix::ui
