#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/appearance_tracker.h"
#include "ui/for_each.h"
#include "ui/layout_tree.h"
#include "ui/pointer_tracker.h"
#include "ui/query.h"
#include "ui/scroll_view.h"
#include "ui/state.h"
#include "ui/testing/fixed_text_measurer.h"
#include "ui/views.h"

namespace tovix::ui {
namespace {

// A window's cycle without a window: layouts share the state store, and a
// state change is counted as the render it asks for.
class UiViewState : public ::testing::Test {
 protected:
  UiViewState() {
    connection_ = states_.changed().connect([this] { ++renders_; });
  }

  LayoutTree lay(const View& view, Size window = {100, 100}) { return layout(view, window, measurer_, {}, &states_); }

  // A text showing a count kept as state, which a tap on it raises.
  static View counter(const std::string& id) {
    return WithState<int>(0, [id](const State<int>& count) {
      return Text(id + "=" + std::to_string(*count)).onTapGesture([count] { count.set(*count + 1); });
    });
  }

  static std::string shown(const LayoutTree& tree, const std::string& id) {
    const LayoutNode* found =
        tree.find({[prefix = id + "="](const LayoutNode& n) { return n.text().starts_with(prefix); }});
    return found ? found->text() : "gone";
  }

  ViewStates states_;
  int renders_ = 0;

 private:
  platform::ScopedConnection connection_;
  testing::FixedTextMeasurer measurer_;
};

TEST_F(UiViewState, StateLivesAcrossLayoutsWhileItsViewIsShown) {
  LayoutTree tree = lay(VStack({counter("a"), counter("b")}));
  EXPECT_EQ(shown(tree, "a"), "a=0");
  tree.find(query::text("b=0"))->tap();
  EXPECT_EQ(renders_, 1) << "a set asks for one render";

  tree = lay(VStack({counter("a"), counter("b")}));
  EXPECT_EQ(shown(tree, "a"), "a=0");
  EXPECT_EQ(shown(tree, "b"), "b=1");

  tree = lay(VStack({counter("a")}));
  tree = lay(VStack({counter("a"), counter("b")}));
  EXPECT_EQ(shown(tree, "b"), "b=0") << "a view shown again starts over";
}

TEST_F(UiViewState, SettingTheSameValueAsksForNoRender) {
  LayoutTree tree = lay(WithState<bool>(
      false, [](const State<bool>& on) { return Text(*on ? "on" : "off").onTapGesture([on] { on.set(false); }); }));
  tree.find(query::text("off"))->tap();
  EXPECT_EQ(renders_, 0);
}

TEST_F(UiViewState, IdentifiedViewsKeepTheirStateWhenOthersAreInsertedBeforeThem) {
  const auto list = [](std::vector<std::string> ids) {
    return VStack(ForEach(
        ids, [](const std::string& id) { return id; }, [](const std::string& id) { return counter(id); }));
  };
  LayoutTree tree = lay(list({"x", "y"}));
  tree.find(query::text("y=0"))->tap();
  tree = lay(list({"w", "x", "y"}));
  EXPECT_EQ(shown(tree, "y"), "y=1");
  EXPECT_EQ(shown(tree, "w"), "w=0");
}

TEST_F(UiViewState, AViewOfAnotherKindAtTheSamePlaceStartsFromItsOwnInitialValue) {
  LayoutTree tree = lay(counter("a"));
  tree.find(query::text("a=0"))->tap();
  tree = lay(WithState<std::string>("fresh", [](const State<std::string>& text) { return Text(*text); }));
  EXPECT_NE(tree.find(query::text("fresh")), nullptr);
}

TEST_F(UiViewState, WithoutAStoreEveryLayoutStartsFromTheInitialValue) {
  testing::FixedTextMeasurer measurer;
  LayoutTree tree = layout(counter("a"), {100, 100}, measurer);
  tree.find(query::text("a=0"))->tap();
  tree = layout(counter("a"), {100, 100}, measurer);
  EXPECT_NE(tree.find(query::text("a=0")), nullptr);
}

TEST_F(UiViewState, AppearActionsRunForViewsNewToTheWindow) {
  std::vector<std::string> appeared;
  const auto row = [&](const std::string& id) {
    return Text(id).onAppear([&appeared, id] { appeared.push_back(id); }).id(id);
  };
  AppearanceTracker tracker;
  tracker.update(lay(VStack({row("a")})));
  tracker.update(lay(VStack({row("a")})));
  EXPECT_EQ(appeared, (std::vector<std::string>{"a"})) << "drawn again is not appearing";
  tracker.update(lay(VStack({row("b"), row("a")})));
  tracker.update(lay(VStack({row("a")})));
  tracker.update(lay(VStack({row("b"), row("a")})));
  EXPECT_EQ(appeared, (std::vector<std::string>{"a", "b", "b"}));
}

// 100-point rows in a 100 x 100 area.
View tallList(int rows) {
  std::vector<View> views;
  for (int i = 0; i < rows; ++i) views.push_back(Rectangle().frame({.height = 100}).id("row" + std::to_string(i)));
  return ScrollView(VStack({.spacing = 0}, std::move(views)));
}

TEST_F(UiViewState, TheWheelScrollsTheAreaUnderThePointerBetweenItsEnds) {
  PointerTracker pointer;
  const auto topOfFirstRow = [](const LayoutTree& tree) { return tree.find(query::id("row0"))->frame().y; };
  struct Step {
    double delta;
    double top;
  };
  LayoutTree tree = lay(tallList(3));
  for (const Step& step : {Step{40, -40}, Step{150, -190}, Step{100, -200}, Step{-30, -170}, Step{-500, 0}}) {
    ASSERT_TRUE(pointer.scroll(tree, {50, 50}, {0, step.delta}));
    tree = lay(tallList(3));
    EXPECT_EQ(topOfFirstRow(tree), step.top) << "after " << step.delta;
  }
  pointer.scroll(tree, {50, 50}, {0, 200});
  tree = lay(tallList(2));
  EXPECT_EQ(topOfFirstRow(tree), -100) << "content that shrank shows its end";
  EXPECT_FALSE(pointer.scroll(tree, {50, 150}, {0, 10})) << "outside the area";
}

TEST_F(UiViewState, TheInnermostScrollAreaTakesTheWheel) {
  PointerTracker pointer;
  const auto nested = [] {
    return ScrollView(
        VStack({.spacing = 0}, {tallList(3).frame({.height = 100}).id("inner"), Rectangle().frame({.height = 300})}));
  };
  LayoutTree tree = lay(nested());
  pointer.scroll(tree, {50, 50}, {0, 50});
  tree = lay(nested());
  EXPECT_EQ(tree.find(query::id("inner"))->frame().y, 0);
  EXPECT_EQ(tree.find(query::id("row0"))->frame().y, -50);
}

TEST_F(UiViewState, TheIndicatorShowsHowMuchIsInViewAndWhere) {
  PointerTracker pointer;
  const auto bar = [](const LayoutTree& tree) -> std::optional<Rect> {
    const LayoutNode* capsule = tree.find({[](const LayoutNode& n) {
      return n.role() == Role::shape && std::get<Shape>(n.node().content).kind == ShapeKind::capsule;
    }});
    if (!capsule) return std::nullopt;
    return capsule->frame();
  };
  LayoutTree tree = lay(tallList(4));
  EXPECT_EQ(bar(tree), (Rect{95, 0, 3, 25}));
  pointer.scroll(tree, {50, 50}, {0, 300});
  tree = lay(tallList(4));
  EXPECT_EQ(bar(tree), (Rect{95, 75, 3, 25})) << "at the end";
  const LayoutTree tappable = lay(ScrollView(Rectangle().frame({.height = 400}).onTapGesture([] {}).id("page")));
  ASSERT_NE(bar(tappable), std::nullopt);
  const LayoutNode* hit = tappable.hitTest({96, 10});
  ASSERT_NE(hit, nullptr) << "clicks on the bar reach the content";
  EXPECT_EQ(hit->id(), "page");
  EXPECT_EQ(bar(lay(tallList(1))), std::nullopt) << "content that fits";
  EXPECT_EQ(bar(lay(ScrollView(Rectangle().frame({.height = 300}), false))), std::nullopt) << "indicators off";
}

TEST(UiHelp, TheInnermostHelpUnderThePointerIsShown) {
  testing::FixedTextMeasurer measurer;
  const View view = HStack({.spacing = 0}, {Rectangle().frame({.width = 50, .height = 50}).help("left"),
                                            Rectangle().frame({.width = 50, .height = 50})})
                        .help("row");
  LayoutTree tree = layout(view, {100, 50}, measurer);
  EXPECT_EQ(tree.helpAt({10, 10}), "left");
  EXPECT_EQ(tree.helpAt({60, 10}), "row");
  EXPECT_EQ(tree.helpAt({60, 70}), std::nullopt);
}

}  // namespace
}  // namespace tovix::ui
