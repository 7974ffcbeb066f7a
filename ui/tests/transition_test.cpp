#include "ui/transition.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/animator.h"
#include "ui/layout_tree.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"
#include "ui/testing/sample_values.h"

namespace tovix::ui {
namespace {

const Color gray = Color::rgb8(100, 100, 100);
const Color black = Color::rgb8(0, 0, 0);
using testing::blue;

// A 100-point base square, and in front of it, when present, a 20-point blue item.
DisplayList drawing(bool withItem, std::optional<Transition> itemTransition = std::nullopt, Color base = gray) {
  std::vector<View> children{
      Rectangle().foregroundColor(base).frame(FixedFrame{.width = 100, .height = 100}).id("base")};
  if (withItem) {
    View item = Rectangle().foregroundColor(blue).frame(FixedFrame{.width = 20, .height = 20});
    if (itemTransition) item = transition(item, *itemTransition);
    children.push_back(item.id("item"));
  }
  testing::FixedTextMeasurer measurer;
  return record(layout(ZStack(std::move(children)), {200, 200}, measurer, {}).root());
}

// How a fill of `color` is drawn: under which opacity and scale, where, and after which commands.
struct Seen {
  bool drawn = false;
  double opacity = 1;
  double scale = 1;
  Rect bounds;
  std::size_t index = 0;
};

bool isPush(const DrawCommand& c) {
  return std::holds_alternative<draw::PushOpacity>(c) || std::holds_alternative<draw::PushClip>(c) ||
         std::holds_alternative<draw::PushScale>(c) || std::holds_alternative<draw::PushRotation>(c) ||
         std::holds_alternative<draw::PushShadow>(c) || std::holds_alternative<draw::PushFilter>(c);
}

Seen seen(const DisplayList& list, Color color) {
  std::vector<DrawCommand> open;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (std::holds_alternative<draw::Pop>(command)) {
      open.pop_back();
    } else if (isPush(command)) {
      open.push_back(command);
    } else if (const auto* fill = std::get_if<draw::Fill>(&command); fill && fill->color == color) {
      Seen result{true, 1, 1, fill->path.bounds(), i};
      for (const auto& push : open) {
        if (const auto* o = std::get_if<draw::PushOpacity>(&push)) result.opacity *= o->value;
        if (const auto* s = std::get_if<draw::PushScale>(&push)) result.scale *= s->x;
      }
      return result;
    }
  }
  return {};
}

double mix(double a, double b, double t) { return a + (b - a) * t; }
Color mix(Color a, Color b, double t) {
  return {mix(a.red, b.red, t), mix(a.green, b.green, t), mix(a.blue, b.blue, t), mix(a.opacity, b.opacity, t)};
}

Rect itemFrame() {
  const Seen item = seen(drawing(true), blue);
  EXPECT_TRUE(item.drawn);
  return item.bounds;
}

TEST(UiTransition, AppearingAndDisappearingViewsRunThroughTheirTransition) {
  using Edge = Transition::Edge;
  const Rect frame = itemFrame();
  struct Case {
    std::string name;
    std::optional<Transition> transition;
    bool appears;
    double elapsed;  // of a one-second linear animation
    bool drawn;
    double opacity;
    double scale;
    Point offset;
  };
  const Transition all =
      Transition::opacity().combined(Transition::move(Edge::bottom)).combined(Transition::scaled(0.5));
  const std::vector<Case> cases = {
      {"default appears, start", std::nullopt, true, 0, true, 0, 1, {}},
      {"default appears, middle", std::nullopt, true, 0.5, true, 0.5, 1, {}},
      {"default appears, end", std::nullopt, true, 1, true, 1, 1, {}},
      {"opacity disappears, start", Transition::opacity(), false, 0, true, 1, 1, {}},
      {"opacity disappears, middle", Transition::opacity(), false, 0.25, true, 0.75, 1, {}},
      {"opacity disappears, end", Transition::opacity(), false, 1, false, 0, 0, {}},
      {"leading appears, start", Transition::move(Edge::leading), true, 0, true, 1, 1, {-20, 0}},
      {"leading appears, middle", Transition::move(Edge::leading), true, 0.5, true, 1, 1, {-10, 0}},
      {"top disappears, middle", Transition::move(Edge::top), false, 0.5, true, 1, 1, {0, -10}},
      {"trailing disappears, middle", Transition::move(Edge::trailing), false, 0.75, true, 1, 1, {15, 0}},
      {"bottom appears, start", Transition::move(Edge::bottom), true, 0, true, 1, 1, {0, 20}},
      {"scale appears, start", Transition::scaled(), true, 0, true, 1, 0, {}},
      {"scale appears, middle", Transition::scaled(), true, 0.5, true, 1, 0.5, {}},
      {"scale disappears, middle", Transition::scaled(2), false, 0.5, true, 1, 1.5, {}},
      {"scale disappears, end", Transition::scaled(), false, 1, false, 0, 0, {}},
      {"combined appears, middle", all, true, 0.5, true, 0.5, 0.75, {0, 10}},
      {"combined disappears, start", all, false, 0, true, 1, 1, {}},
      {"combined disappears, middle", all, false, 0.5, true, 0.5, 0.75, {0, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Animator animator;
    animator.change(drawing(!c.appears, c.transition, gray), std::nullopt, false, 0);
    animator.change(drawing(c.appears, c.transition, black), Animation::linear(1), false, 0);
    const DisplayList frame1 = animator.frame(c.elapsed);
    const Seen item = seen(frame1, blue);
    ASSERT_EQ(item.drawn, c.drawn);
    const Seen base = seen(frame1, mix(gray, black, c.elapsed));
    EXPECT_TRUE(base.drawn) << "the rest keeps blending";
    if (!c.drawn) continue;
    EXPECT_DOUBLE_EQ(item.opacity, c.opacity);
    EXPECT_DOUBLE_EQ(item.scale, c.scale);
    EXPECT_EQ(item.bounds, (Rect{frame.x + c.offset.x, frame.y + c.offset.y, frame.width, frame.height}));
    EXPECT_GT(item.index, base.index) << "stays in front of the base";
  }
}

TEST(UiTransition, AViewLeavingMidwayThroughItsEntranceLeavesFromWhereItWas) {
  Animator animator;
  animator.change(drawing(false), std::nullopt, false, 0);
  animator.change(drawing(true), Animation::linear(1), false, 0);
  animator.change(drawing(false), Animation::linear(1), false, 0.5);
  EXPECT_DOUBLE_EQ(seen(animator.frame(0.5), blue).opacity, 0.5);
  EXPECT_DOUBLE_EQ(seen(animator.frame(1), blue).opacity, 0.25);
  EXPECT_FALSE(seen(animator.frame(1.5), blue).drawn);
}

TEST(UiTransition, WithoutMotionOrAnimationTheChangeShowsAtOnce) {
  struct Case {
    std::string name;
    bool appears;
    std::optional<Animation> animation;
    bool reduceMotion;
  };
  const std::vector<Case> cases = {
      {"appears, reduced motion", true, Animation::linear(1), true},
      {"disappears, reduced motion", false, Animation::linear(1), true},
      {"disappears, no animation", false, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Animator animator;
    animator.change(drawing(!c.appears, Transition::scaled()), std::nullopt, false, 0);
    const DisplayList next = drawing(c.appears, Transition::scaled());
    animator.change(next, c.animation, c.reduceMotion, 0);
    EXPECT_EQ(animator.frame(0).commands, next.commands);
    EXPECT_FALSE(animator.isRunning(0));
  }
}

TEST(UiTransition, TheTransitionSitsUnderTheIdentityItSets) {
  const View item = Rectangle().frame(FixedFrame{.width = 20, .height = 20});
  testing::FixedTextMeasurer measurer;
  const Transition slide = Transition::move(Transition::Edge::top);
  const auto groupsOf = [&](const View& view) { return record(layout(view, {200, 200}, measurer, {}).root()).groups; };
  const auto inside = groupsOf(VStack({transition(item, slide).id("a"), item.id("b")}));
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_EQ(inside[0].id, "a");
  EXPECT_EQ(inside[0].transition, slide);
  EXPECT_EQ(inside[1].transition, Transition::opacity());
  EXPECT_EQ(inside[1].begin, inside[0].end);
  EXPECT_EQ(inside[1].end, inside[1].begin + 1);
}

}  // namespace
}  // namespace tovix::ui
