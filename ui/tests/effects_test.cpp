#include "ui/effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/ten_point_layout.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

TEST_F(TenPointLayout, HigherPriorityIsOfferedRoomFirst) {
  // 20 characters of room: the title keeps its 12, the meta gets what is left.
  View row = HStack({.spacing = 0}, {layoutPriority(Text("Title is long").lineLimit(1).id("title"), 1),
                                     Text("meta text here").lineLimit(1).id("meta")});
  LayoutTree tree = lay(row, {100, 20});
  EXPECT_EQ(tree.find(query::id("title"))->lines().front().text, "Title is long");
  EXPECT_EQ(tree.find(query::id("meta"))->frame().width, 35);
}

TEST_F(TenPointLayout, FixedSizeAlongOneDirectionKeepsTheOtherOffered) {
  // 30 points wide: the text wraps to three lines and keeps them all in 12 points of height.
  View text = Text("one two three");
  LayoutTree tree = lay(fixedSize(text, false, true).frame({.width = 30, .height = 12}), {100, 100});
  EXPECT_EQ(tree.find(query::text("one two three"))->lines().size(), 3u);
  tree = lay(text.frame({.width = 30, .height = 12}), {100, 100});
  EXPECT_EQ(tree.find(query::text("one two three"))->lines().size(), 1u);
}

TEST_F(TenPointLayout, ClicksPassThroughViewsThatDoNotTakeHits) {
  std::vector<std::string> taps;
  View view = ZStack({Rectangle().onTapGesture([&] { taps.push_back("below"); }),
                      allowsHitTesting(Button("Over", [&] { taps.push_back("over"); }), false)});
  LayoutTree tree = lay(view.frame({.width = 40, .height = 40}), {40, 40});
  EXPECT_TRUE(tree.tap({20, 20}));
  EXPECT_EQ(taps, (std::vector<std::string>{"below"}));
}

}  // namespace
}  // namespace tovix::ui
