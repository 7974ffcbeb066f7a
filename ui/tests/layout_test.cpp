#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

// With 10-point text the measurer gives 5 points per character and 12 per line.
using testing::tenPoint;

struct Placed {
  std::string id;
  Rect frame;  // in window coordinates
};

struct LayoutCase {
  std::string name;
  View view;
  Size window;
  std::vector<Placed> expected;
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

const Alignment leading = Alignment::leading();

std::vector<LayoutCase> cases() {
  return {
      {"SpacerTakesWhatTextsLeave",
       HStack({Text("Hello").id("a"), Spacer().id("s"), Text("World").id("b")}),
       {300, 100},
       {{"a", {0, 44, 25, 12}}, {"s", {25, 50, 250, 0}}, {"b", {275, 44, 25, 12}}}},
      {"ExplicitSpacingAlsoSeparatesSpacers",
       HStack({.spacing = 10}, {Text("A").id("a"), Spacer().id("s"), Text("B").id("b")}),
       {100, 12},
       {{"a", {0, 0, 5, 12}}, {"s", {15, 6, 70, 0}}, {"b", {95, 0, 5, 12}}}},
      {"SqueezedSpacerKeepsDefaultMinimumAndStackOverflowsCentred",
       HStack({Rectangle().frame({.width = 30}).id("a"), Spacer().id("s"), Rectangle().frame({.width = 30}).id("b")}),
       {60, 10},
       {{"a", {-4, 0, 30, 10}}, {"s", {26, 5, 8, 0}}, {"b", {34, 0, 30, 10}}}},
      {"PaddingAroundSpacedVStack",
       VStack({.spacing = 12}, {Text("One").id("a"), Text("Two").id("b")}).padding(16),
       {47, 68},
       {{"a", {16, 16, 15, 12}}, {"b", {16, 40, 15, 12}}}},
      {"LeadingVStackAlignsNarrowChildren",
       VStack({.alignment = HorizontalAlignment::leading}, {Text("Longer").id("a"), Text("Hi").id("b")}),
       {30, 32},
       {{"a", {0, 0, 30, 12}}, {"b", {0, 20, 10, 12}}}},
      {"InfiniteMaxWidthTakesRoomFixedNeighbourLeaves",
       HStack({Text("Name").id("a").frame({.maxWidth = infinity, .alignment = leading}), Text("9:41").id("b")}),
       {200, 20},
       {{"a", {0, 4, 20, 12}}, {"b", {180, 4, 20, 12}}}},
      {"FiniteMaxWidthCapsTheOffer", Text("Hi").id("a").frame({.maxWidth = 100}), {300, 12}, {{"a", {145, 0, 10, 12}}}},
      {"MinHeightCentresContent",
       VStack({Text("Row").id("a").frame({.minHeight = 44}), Text("End").id("b")}),
       {15, 64},
       {{"a", {0, 16, 15, 12}}, {"b", {0, 52, 15, 12}}}},
      {"FixedFrameSmallerThanTextTruncatesItAndAlignsIt",
       Text("Overflowing").id("a").lineLimit(1).frame({.width = 30, .height = 20, .alignment = leading}),
       {30, 20},
       {{"a", {0, 4, 30, 12}}}},
      {"ChildLargerThanFixedFrameOverflowsAroundCentre",
       Circle().frame({.width = 40, .height = 40}).id("a").frame({.width = 20, .height = 20}),
       {20, 20},
       {{"a", {-10, -10, 40, 40}}}},
      {"TextWrapsAtWordsInNarrowFrame",
       Text("one two three").id("a").frame({.width = 40}),
       {40, 24},
       {{"a", {2.5, 0, 35, 24}}}},
      {"ZStackSizesToUnionAndAligns",
       ZStack(Alignment::bottomTrailing(),
              {Rectangle().frame({.width = 100, .height = 60}).id("a"), Text("Hi").id("b")}),
       {100, 60},
       {{"a", {0, 0, 100, 60}}, {"b", {90, 48, 10, 12}}}},
      {"NestedPaddingAddsUp",
       Text("Hi").id("a").padding(8).padding(Edges::horizontal(), 4),
       {34, 28},
       {{"a", {12, 8, 10, 12}}}},
      {"BackgroundAfterPaddingCoversPadding",
       Text("Hi").padding(4).background(Rectangle().id("bg")),
       {18, 20},
       {{"bg", {0, 0, 18, 20}}}},
      {"BackgroundBeforePaddingCoversOnlyContent",
       Text("Hi").background(Rectangle().id("bg")).padding(4),
       {18, 20},
       {{"bg", {4, 4, 10, 12}}}},
      {"OverlayAlignsToItsCorner",
       Rectangle()
           .frame({.width = 40, .height = 40})
           .overlay(Circle().frame({.width = 10, .height = 10}).id("dot"), Alignment::topTrailing()),
       {40, 40},
       {{"dot", {30, 0, 10, 10}}}},
      {"DividerSpansVStackAndWidensIt",
       VStack({Text("Hello"), Divider().id("d"), Text("Hi")}),
       {300, 41},
       {{"d", {0, 20, 300, 1}}}},
      {"OffsetMovesWithoutChangingLayout",
       HStack({.spacing = 0}, {Text("A").id("a").offset(3, 4), Text("B").id("b")}),
       {10, 12},
       {{"a", {3, 4, 5, 12}}, {"b", {5, 0, 5, 12}}}},
  };
}

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, PlacesEveryViewWhereTheProposalRulesPutIt) {
  const LayoutCase& c = GetParam();
  testing::FixedTextMeasurer measurer;
  LayoutTree tree = layout(c.view, c.window, measurer, tenPoint);
  for (const Placed& placed : c.expected) {
    const LayoutNode* node = tree.find(query::id(placed.id));
    ASSERT_NE(node, nullptr) << placed.id;
    Rect f = node->frame();
    EXPECT_EQ(f, placed.frame) << placed.id << " is at " << f.x << "," << f.y << " " << f.width << "x" << f.height;
  }
}

INSTANTIATE_TEST_SUITE_P(Ui, LayoutCases, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(UiLayout, TextShowsTheLinesThatFitItsFrameAndLimit) {
  testing::FixedTextMeasurer measurer;
  auto linesOf = [&](View view) {
    std::vector<std::string> lines;
    LayoutTree tree = layout(view, {200, 200}, measurer, tenPoint);
    for (const auto& line : tree.find(query::role(Role::text))->lines()) lines.push_back(line.text);
    return lines;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(linesOf(Text("Overflowing").lineLimit(1).frame({.width = 30})), Lines{"Overf…"});
  EXPECT_EQ(linesOf(Text("one two three four").frame({.width = 40})), (Lines{"one two", "three", "four"}));
  EXPECT_EQ(linesOf(Text("one two three four").lineLimit(2).frame({.width = 40})), (Lines{"one two", "three f…"}));
  // A frame two lines high keeps two lines even without a line limit.
  EXPECT_EQ(linesOf(Text("one two three four").frame({.width = 40, .height = 24})), (Lines{"one two", "three f…"}));
}

TEST(UiLayout, FramesInParentAreRelativeToTheParent) {
  testing::FixedTextMeasurer measurer;
  LayoutTree tree = layout(VStack({Text("Title"), Text("Hi").id("hi")}).padding(10), {45, 52}, measurer, tenPoint);
  const LayoutNode* hi = tree.find(query::id("hi"));
  EXPECT_EQ(hi->frame(), (Rect{17.5, 30, 10, 12}));
  EXPECT_EQ(hi->parent()->frameInParent(), (Rect{7.5, 20, 10, 12}));  // the id wrapper inside the stack
  EXPECT_EQ(hi->frameInParent(), (Rect{0, 0, 10, 12}));
}

TEST(UiLayout, NestedStacksMeasureInLinearNotExponentialTime) {
  struct CountingMeasurer : testing::FixedTextMeasurer {
    mutable int calls = 0;
    TextLayout measure(const TextRequest& request) const override {
      ++calls;
      return FixedTextMeasurer::measure(request);
    }
  };
  auto measurementsAtDepth = [](int depth) {
    View deep = Text("leaf");
    for (int level = 0; level < depth; ++level) deep = level % 2 ? HStack({deep, Spacer()}) : VStack({deep, Text("x")});
    CountingMeasurer measurer;
    layout(deep, {400, 400}, measurer, tenPoint);
    return measurer.calls;
  };
  // Each stack probes its children at several proposals; without answers kept
  // per proposal that multiplies with every level.
  EXPECT_LT(measurementsAtDepth(48), 2 * measurementsAtDepth(24));
}

}  // namespace
}  // namespace tovix::ui
