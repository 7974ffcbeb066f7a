#include "player/view/tovix_player_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/testing/player_rig.h"
#include "ui/key_codes.h"
#include "ui/pointer_tracker.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::player {
namespace {

using testing::PlayerRig;
using Strings = std::vector<std::string>;

// What the view told the player, without the engine times.
Strings inputs(const PlayerRig& rig) {
  Strings seen;
  for (const std::string& entry : rig.engineLog()) {
    const std::string call = entry.substr(0, entry.find(" @"));
    if (call.starts_with("click") || call.starts_with("hover")) seen.push_back(call);
  }
  return seen;
}

struct ViewRig : PlayerRig {
  ViewRig() { startOnIdle(); }

  std::shared_ptr<TovixPlayerView> shownView(bool pointer = true, ui::Size size = {100, 60}) {
    auto view = TovixPlayerView::create(player, pointer);
    view->viewDidMoveToWindow(TovixPlayerView::Window{2});
    view->layout(size);
    return view;
  }
};

TEST(TovixPlayerView, APressAndReleaseClickOnlyCloseTogetherAndInsideTheView) {
  struct Case {
    std::string name;
    std::optional<ui::Point> down;
    ui::Point up;
    bool clicks;
  };
  // The view lies at 10,10 in its window and is 100 x 60 points.
  const ui::Rect frame{10, 10, 100, 60};
  const std::vector<Case> cases = {
      {"in place", ui::Point{50, 40}, {50, 40}, true},
      {"4.0 points apart", ui::Point{50, 40}, {54, 40}, true},
      {"4.1 points apart", ui::Point{50, 40}, {54.1, 40}, false},
      {"released outside however close", ui::Point{108, 40}, {111, 40}, false},
      {"a release without a press", std::nullopt, {50, 40}, false},
  };
  for (const Case& c : cases) {
    ViewRig rig;
    const auto view = rig.shownView();
    if (c.down) EXPECT_TRUE(view->mouseDown(*c.down));
    EXPECT_TRUE(view->mouseUp(c.up, frame)) << c.name;
    EXPECT_EQ(inputs(rig), c.clicks ? Strings{"click"} : Strings{}) << c.name;
    view->mouseUp(c.up, frame);
    EXPECT_EQ(inputs(rig).size(), c.clicks ? 1u : 0u) << c.name << ": the press is used up";
  }
}

TEST(TovixPlayerView, ReturnEnterAndSpaceClickWhileThePointerIsOn) {
  struct Case {
    int key;
    bool pointer;
    bool consumed;
  };
  const std::vector<Case> cases = {
      {ui::key::returnKey, true, true}, {ui::key::keypadEnter, true, true}, {ui::key::space, true, true},
      {ui::key::a, true, false},        {ui::key::returnKey, false, false},
  };
  for (const Case& c : cases) {
    ViewRig rig;
    const auto view = rig.shownView(c.pointer);
    EXPECT_EQ(view->keyDown({.keyCode = c.key}), c.consumed) << c.key;
    EXPECT_EQ(inputs(rig), c.consumed ? Strings{"click"} : Strings{}) << c.key;
  }
  // Without a player the keys are still swallowed.
  const auto lone = TovixPlayerView::create(nullptr, true);
  EXPECT_TRUE(lone->keyDown({.keyCode = ui::key::space}));
}

TEST(TovixPlayerView, WithThePointerOffTheViewTakesNoInput) {
  ViewRig rig;
  const auto view = rig.shownView(false);
  EXPECT_FALSE(view->hitTest({50, 30}));
  EXPECT_FALSE(view->accessibilityPerformPress());
  EXPECT_FALSE(view->mouseDown({50, 30}));
  EXPECT_FALSE(view->mouseUp({50, 30}, {0, 0, 100, 60}));
  view->mouseEntered();
  EXPECT_EQ(inputs(rig), Strings{});

  view->setPointer(true);
  EXPECT_TRUE(view->hitTest({50, 30}));
  EXPECT_FALSE(view->hitTest({150, 30}));
  EXPECT_TRUE(view->accessibilityPerformPress());
  EXPECT_EQ(inputs(rig), Strings{"click"});
}

TEST(TovixPlayerView, HoverIsReportedOncePerEntryAndEndsWithThePointerOrTheWindow) {
  ViewRig rig;
  const auto view = rig.shownView();
  view->mouseEntered();
  view->mouseEntered();
  view->setPointer(false);
  view->mouseExited();
  EXPECT_EQ(inputs(rig), (Strings{"hover on", "hover off"}));

  view->setPointer(true);
  view->mouseEntered();
  view->viewWillMoveToWindow();
  view->mouseExited();
  EXPECT_EQ(inputs(rig), (Strings{"hover on", "hover off", "hover on", "hover off"}));
}

TEST(TovixPlayerView, ThePlayerMovesBetweenViewsAndTheStageFollowsTheWindows) {
  ViewRig rig;
  const auto a = rig.shownView();
  a->mouseEntered();
  const auto b = TovixPlayerView::create(nullptr, true);
  a->setPlayer(nullptr);
  EXPECT_EQ(inputs(rig), (Strings{"hover on", "hover off"}));
  EXPECT_FALSE(a->layer()->hasSublayer(rig.stage->layer));

  b->setPlayer(rig.player);
  EXPECT_EQ(rig.player->hosts().current(), b);
  b->viewDidMoveToWindow(TovixPlayerView::Window{1});
  EXPECT_TRUE(b->layer()->hasSublayer(rig.stage->layer));

  // Two views in windows: the one added last holds the stage until it leaves.
  a->setPlayer(rig.player);
  a->viewDidMoveToWindow(TovixPlayerView::Window{1});
  EXPECT_TRUE(a->layer()->hasSublayer(rig.stage->layer));
  a->viewWillMoveToWindow();
  a->viewDidMoveToWindow(std::nullopt);
  EXPECT_TRUE(b->layer()->hasSublayer(rig.stage->layer));
}

TEST(TovixPlayerView, ANewBackingScaleLaysTheStageOutAgain) {
  ViewRig rig;
  const auto view = rig.shownView(true, {100, 60});
  EXPECT_EQ(rig.player->displayPixels(), 200);
  int redraws = 0;
  const platform::ScopedConnection counted = view->needsDisplay().connect([&] { ++redraws; });
  view->layout({100, 60});
  EXPECT_EQ(redraws, 0) << "the same layout again changes nothing";

  view->backingScaleChanged(3);
  EXPECT_GE(redraws, 1);
  view->layout({100, 60});
  EXPECT_EQ(rig.player->displayPixels(), 300);
}

TEST(TovixPlayerView, TheDrawnViewTurnsPressesIntoClicks) {
  ViewRig rig;
  const auto view = rig.shownView();
  ui::testing::FixedTextMeasurer measurer;
  const ui::LayoutTree tree = ui::layout(view->body(), {100, 60}, measurer);
  ui::PointerTracker tracker;

  tracker.move(tree, ui::Point{20, 20});
  tracker.press(tree, {20, 20});
  tracker.release(tree, {22, 21});
  tracker.press(tree, {20, 20});
  tracker.move(tree, ui::Point{40, 20});
  tracker.release(tree, {40, 20});
  tracker.move(tree, std::nullopt);
  EXPECT_EQ(inputs(rig), (Strings{"hover on", "click", "hover off"}));
}

}  // namespace
}  // namespace tovix::player
