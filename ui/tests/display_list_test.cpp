#include "ui/display_list.h"

#include <gtest/gtest.h>

#include "ui/effects.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/text_style.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

using testing::tenPoint;
using testing::red;
using testing::blue;

DisplayList recordIn(const View& view, Size window) {
  testing::FixedTextMeasurer measurer;
  LayoutTree tree = layout(view, window, measurer, tenPoint);
  return record(tree.root());
}

// A one-letter name per command, to compare orders at a glance.
std::string outline(const DisplayList& list) {
  std::string letters;
  for (const auto& command : list.commands) {
    letters += std::visit(
        [](const auto& c) -> char {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, draw::Fill>) return 'F';
          if constexpr (std::is_same_v<C, draw::Stroke>) return 'S';
          if constexpr (std::is_same_v<C, draw::TextRun>) return 'T';
          if constexpr (std::is_same_v<C, draw::Named>) return 'N';
          if constexpr (std::is_same_v<C, draw::PushOpacity>) return 'o';
          if constexpr (std::is_same_v<C, draw::PushClip>) return 'c';
          if constexpr (std::is_same_v<C, draw::PushScale>) return 's';
          if constexpr (std::is_same_v<C, draw::PushRotation>) return 'r';
          if constexpr (std::is_same_v<C, draw::PushShadow>) return 'h';
          if constexpr (std::is_same_v<C, draw::PushFilter>) return 'g';
          return ')';
        },
        command);
  }
  return letters;
}

template <class C>
std::vector<C> all(const DisplayList& list) {
  std::vector<C> found;
  for (const auto& command : list.commands) {
    if (const auto* c = std::get_if<C>(&command)) found.push_back(*c);
  }
  return found;
}

TEST(UiDisplayList, DrawsBackgroundsBehindAndOverlaysInFrontInsideTheirModifiersGroups) {
  View card = Text("Hello")
                  .foregroundColor(blue)
                  .padding(10)
                  .background(RoundedRectangle(8, true).foregroundColor(red))
                  .overlay(Symbol("xmark").foregroundColor(red), Alignment::topTrailing())
                  .opacity(0.5);
  DisplayList list = recordIn(card, {200, 100});

  EXPECT_EQ(outline(list), "oFTN)");
  // "Hello" is 25 x 12; padded 45 x 32, centred in the window.
  Rect cardFrame{77.5, 34, 45, 32};
  const auto fill = all<draw::Fill>(list).at(0);
  EXPECT_EQ(fill.color, red);
  EXPECT_EQ(fill.path.bounds(), cardFrame);
  const auto text = all<draw::TextRun>(list).at(0);
  EXPECT_EQ(text.text, "Hello");
  EXPECT_EQ(text.origin, (Point{87.5, 44}));
  EXPECT_EQ(text.color, blue);
  EXPECT_EQ(text.font, tenPoint.font);
  const auto symbol = all<draw::Named>(list).at(0);
  EXPECT_TRUE(symbol.symbol);
  EXPECT_EQ(symbol.rect, (Rect{112.5, 34, 10, 10}));
  EXPECT_EQ(std::get<draw::PushOpacity>(list.commands[0]).value, 0.5);
}

TEST(UiDisplayList, TextRunsAreTheLaidOutLinesOneLineHeightApart) {
  View text = Text("one two three four").lineLimit(2).frame({.width = 40}).foregroundColor(blue);
  auto runs = all<draw::TextRun>(recordIn(text, {40, 100}));

  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "one two");
  EXPECT_EQ(runs[1].text, "three f…");
  EXPECT_EQ(runs[1].origin.y - runs[0].origin.y, 12);
  EXPECT_EQ(runs[1].lineHeight, 12);
  EXPECT_EQ(runs[1].width, 40);
}

TEST(UiDisplayList, TextRunsCarryTheTextCaseAndTrackingAroundThem) {
  View styled = Text("Ready").environment(textCase, std::optional(TextCase::uppercase)).environment(tracking, 2.0);
  auto runs = all<draw::TextRun>(recordIn(VStack({styled, Text("plain")}), {200, 100}));

  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "READY");
  EXPECT_EQ(runs[0].tracking, 2);
  EXPECT_EQ(runs[0].width, 5 * (5 + 2)) << "measured with the tracking";
  EXPECT_EQ(runs[1].text, "plain");
  EXPECT_EQ(runs[1].tracking, 0);
}

TEST(UiDisplayList, ClipScaleAndShadowWrapWhatTheyModifyInOrder) {
  View view =
      rotationEffect(Rectangle().frame({.width = 40, .height = 20}).clipShape({ShapeKind::capsule}).scaleEffect(2), 0.5)
          .shadow(red, 4, 1, 2);
  DisplayList list = recordIn(view, {40, 20});

  EXPECT_EQ(outline(list), "hrscF))))");
  const auto& shadow = std::get<draw::PushShadow>(list.commands[0]);
  EXPECT_EQ(shadow.color, red);
  EXPECT_EQ(shadow.radius, 4);
  EXPECT_EQ((Point{shadow.x, shadow.y}), (Point{1, 2}));
  const auto& rotation = std::get<draw::PushRotation>(list.commands[1]);
  EXPECT_EQ(rotation.anchor, (Point{20, 10}));
  EXPECT_EQ(rotation.radians, 0.5);
  const auto& scale = std::get<draw::PushScale>(list.commands[2]);
  EXPECT_EQ(scale.anchor, (Point{20, 10}));
  EXPECT_EQ(scale.x, 2);
  EXPECT_EQ(std::get<draw::PushClip>(list.commands[3]).path, shapePath({ShapeKind::capsule}, {0, 0, 40, 20}));
  EXPECT_EQ(all<draw::Fill>(list).at(0).color, Color::black()) << "the primary colour without a foreground colour";
}

TEST(UiDisplayList, StrokeBordersStayInsideTheShapesEdge) {
  DisplayList list =
      recordIn(StrokeBorder({ShapeKind::roundedRectangle, 6}, 4).frame({.width = 100, .height = 50}), {100, 50});

  const auto stroke = all<draw::Stroke>(list).at(0);
  EXPECT_EQ(stroke.lineWidth, 4);
  EXPECT_EQ(stroke.path, shapePath({ShapeKind::roundedRectangle, 4}, {2, 2, 96, 46}));
}

TEST(UiDisplayList, StrokesAreCentredOnTheShapesEdge) {
  const Rect frame{0, 0, 100, 50};
  struct Case {
    const char* name;
    Shape shape;
  };
  const std::vector<Case> cases = {
      {"rounded", {ShapeKind::roundedRectangle, 6, true}},
      {"trimmed circle", Shape{.kind = ShapeKind::circle}.trimmed(0.1, 0.78, LineCap::round)},
  };
  for (const Case& c : cases) {
    const auto stroke = all<draw::Stroke>(recordIn(Stroke(c.shape, 4).frame({.width = 100, .height = 50}), {100, 50}));
    ASSERT_EQ(stroke.size(), 1u) << c.name;
    EXPECT_EQ(stroke[0].lineWidth, 4) << c.name;
    EXPECT_EQ(stroke[0].path, shapePath(c.shape, frame)) << c.name << ": on the edge, corners unchanged";
    const auto inside =
        all<draw::Stroke>(recordIn(StrokeBorder(c.shape, 4).frame({.width = 100, .height = 50}), {100, 50}));
    EXPECT_EQ(stroke[0].trim, inside.at(0).trim) << c.name << ": trimmed as the border inside the edge";
  }
}

TEST(UiDisplayList, ColourFiltersWrapWhatTheyRecolour) {
  DisplayList list = recordIn(grayscale(colorInvert(Rectangle()), 0.5).frame({.width = 40, .height = 20}), {40, 20});

  EXPECT_EQ(outline(list), "ggF))");
  EXPECT_EQ(std::get<draw::PushFilter>(list.commands[0]), (draw::PushFilter{.grayscale = 0.5}));
  EXPECT_EQ(std::get<draw::PushFilter>(list.commands[1]), (draw::PushFilter{.invert = true}));
}

TEST(UiPath, ShapesFillTheirRectangleAsTheirKindSays) {
  const Rect wide{10, 20, 100, 50};
  struct Case {
    Shape shape;
    Rect bounds;
    Point start;  // where the outline begins: the end of the top-left corner
  };
  const Case cases[] = {
      {{ShapeKind::rectangle}, wide, {10, 20}},
      {{ShapeKind::roundedRectangle, 10}, wide, {20, 20}},
      {{ShapeKind::roundedRectangle, 10, true}, wide, {10 + 15.28665, 20}},
      {{ShapeKind::roundedRectangle, 80}, wide, {35, 20}},  // the radius is held to half the short side
      {{ShapeKind::roundedRectangle, 80, true}, wide, {35, 20}},
      {{ShapeKind::capsule}, wide, {35, 20}},
      {{ShapeKind::circle}, {35, 20, 50, 50}, {60, 20}},
  };
  for (const Case& c : cases) {
    Path path = shapePath(c.shape, wide);
    EXPECT_EQ(path.bounds(), c.bounds) << static_cast<int>(c.shape.kind) << " r" << c.shape.cornerRadius;
    ASSERT_FALSE(path.elements.empty());
    EXPECT_NEAR(path.elements[0].points[0].x, c.start.x, 1e-9) << static_cast<int>(c.shape.kind);
    EXPECT_EQ(path.elements.back().verb, Path::Verb::close);
  }
}

}  // namespace
}  // namespace tovix::ui
