#include "apps/hosting/semantic_panel_surface_host.h"

#include <gtest/gtest.h>

#include "apps/hosting/testing/surface_host_plans.h"
#include "diagnostics/testing/recording_timeline.h"
#include "ui/layout_tree.h"
#include "ui/query.h"
#include "ui/testing/fake_panel_window.h"
#include "ui/testing/fixed_text_measurer.h"

namespace tovix::apps {
namespace {

using testing::makeTestMount;
using testing::makeTestPlan;
using testing::TestItem;
using ui::testing::FakePanelWindow;
using ui::testing::FakePanelWindowFactory;
using Class = TovixSurfaceHostClass;
using Keyboard = TovixSurfaceKeyboardPolicy;
using Pointer = TovixSurfaceHostPointer;

class SemanticPanelSurfaceHostTest : public ::testing::Test {
 protected:
  std::shared_ptr<SemanticPanelSurfaceHost> makeHost(Class hostClass, bool sharesPassiveRegions, bool attaches,
                                                     bool permitsFocus) {
    return SemanticPanelSurfaceHost::make({hostClass, sharesPassiveRegions, attaches, permitsFocus}, panels,
                                          [this] { return mascot; });
  }
  std::shared_ptr<SemanticPanelSurfaceHost> followedBeside() {
    return makeHost(Class::followedBeside, true, true, false);
  }
  std::shared_ptr<SemanticPanelSurfaceHost> focusedBeside() {
    return makeHost(Class::focusedBeside, false, true, true);
  }

  // The fake panel that shows `surfaceId` now, or null.
  std::shared_ptr<FakePanelWindow> panelOf(const SemanticPanelSurfaceHost& host, const std::string& surfaceId) {
    for (const auto& item : host.snapshot()) {
      if (item.identity.surfaceId() != surfaceId) continue;
      for (const auto& weak : panels.panels()) {
        auto panel = weak.lock();
        if (panel && std::to_string(panel->panelID()) == item.panelID) return panel;
      }
    }
    return nullptr;
  }

  std::vector<std::shared_ptr<FakePanelWindow>> livePanels() {
    std::vector<std::shared_ptr<FakePanelWindow>> live;
    for (const auto& weak : panels.panels()) {
      if (auto panel = weak.lock(); panel && !panel->isClosed()) live.push_back(panel);
    }
    return live;
  }

  diagnostics::testing::RecordingTimeline timeline;
  FakePanelWindowFactory panels;
  std::shared_ptr<ui::PanelWindow> mascot;
};

TEST_F(SemanticPanelSurfaceHostTest, SharedRegionKeepsItsPanelWhileItsMembersStayAndMovesWhenTheyChange) {
  auto host = followedBeside();
  const auto a = TestItem{.surfaceId = "a", .frame = {100, 100, 50, 40}}.build();
  const auto b = TestItem{.surfaceId = "b", .frame = {160, 100, 50, 40}}.build();
  host->apply(makeTestPlan({a, b}));
  const auto shared = panelOf(*host, "a");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(panelOf(*host, "b"), shared);
  EXPECT_EQ(shared->frame(), (ui::Rect{100, 100, 110, 40}));
  shared->finishAnimation();

  auto moved = b;
  moved.finalFrame = {160, 110, 50, 40};
  host->apply(makeTestPlan({a, moved}, 2));
  EXPECT_EQ(panelOf(*host, "a"), shared);
  EXPECT_EQ(shared->frame(), (ui::Rect{100, 100, 110, 50}));

  // A third passive neighbour changes the key: all three move into a new panel.
  const auto c = TestItem{.surfaceId = "c", .frame = {220, 100, 50, 40}}.build();
  host->apply(makeTestPlan({a, moved, c}, 3));
  const auto joined = panelOf(*host, "c");
  ASSERT_NE(joined, nullptr);
  EXPECT_NE(joined, shared);
  EXPECT_EQ(panelOf(*host, "a"), joined);
  EXPECT_TRUE(shared->isClosed());
  EXPECT_EQ(joined->animatingTo(), 1.0);
  EXPECT_EQ(livePanels().size(), 1u);
  joined->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, PanelPlacesEachSurfaceAtItsRoundedOffset) {
  auto host = followedBeside();
  const auto a = TestItem{.surfaceId = "a", .frame = {100.4, 100.6, 50, 40}}.build();
  const auto b = TestItem{.surfaceId = "b", .frame = {160.5, 90, 50.2, 30}}.build();
  host->apply(makeTestPlan({a, b}));
  const auto panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  panel->finishAnimation();
  // Union 100.4...210.7 by 90...140.6, each number rounded by itself.
  EXPECT_EQ(panel->frame(), (ui::Rect{100, 90, 110, 51}));

  const ui::testing::FixedTextMeasurer measurer;
  const auto tree = ui::layout(panel->content()(), panel->frame().size(), measurer);
  const auto* first = tree.find(ui::query::id("app:a"));
  const auto* second = tree.find(ui::query::id("app:b"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Views count from the top: a sits 11 points up from the bottom, 51 - 11 - 40
  // = 0 from the top.
  EXPECT_EQ(first->frame(), (ui::Rect{0, 0, 50, 40}));
  EXPECT_EQ(second->frame(), (ui::Rect{61, 21, 50, 30}));

  const auto snapshot = host->snapshot();
  ASSERT_EQ(snapshot.size(), 2u);
  EXPECT_EQ(snapshot[0].panelID, snapshot[1].panelID);
  EXPECT_EQ(snapshot[0].contentFrame, (TovixAppSurfaceRect{100, 101, 50, 40}));
  EXPECT_EQ(snapshot[1].contentFrame, (TovixAppSurfaceRect{161, 90, 50, 30}));
  EXPECT_EQ(snapshot[1].panelFrame, (TovixAppSurfaceRect{100, 90, 110, 51}));
  EXPECT_TRUE(snapshot[1].isVisible);
  EXPECT_FALSE(snapshot[1].isKey);
}

TEST_F(SemanticPanelSurfaceHostTest, FadesInOnceOnFirstShowingUnlessMotionIsReduced) {
  auto host = followedBeside();
  auto item = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  host->apply(makeTestPlan({item}));
  auto panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->alpha(), 0);
  EXPECT_EQ(panel->animatingTo(), 1.0);
  EXPECT_DOUBLE_EQ(panel->animationSeconds(), 0.22);
  panel->finishAnimation();

  host->apply(makeTestPlan({item}, 2));
  EXPECT_EQ(panel->animatingTo(), std::nullopt);
  EXPECT_EQ(panel->alpha(), 1);

  // Hidden: the panel closes; shown again: no fade.
  auto hidden = item;
  hidden.isVisible = false;
  host->apply(makeTestPlan({hidden}, 3));
  EXPECT_TRUE(panel->isClosed());
  EXPECT_TRUE(host->snapshot().empty());
  host->apply(makeTestPlan({item}, 4));
  panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->animatingTo(), std::nullopt);
  EXPECT_EQ(panel->alpha(), 1);

  // A new mount for the same surface is a new showing, with its own event.
  auto remounted = item;
  remounted.mount = makeTestMount(item.mount->identity, "p2");
  host->apply(makeTestPlan({remounted}, 5));
  auto fresh = panelOf(*host, "a");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, panel);
  EXPECT_EQ(fresh->animatingTo(), 1.0);
  fresh->finishAnimation();
  const auto assigned = timeline.records("surface.host.assigned");
  ASSERT_EQ(assigned.size(), 2u);
  EXPECT_EQ(assigned[1]["source"], "followed_beside-surface-host");
  EXPECT_EQ(assigned[1]["surface_presentation_id"], "p2");
  EXPECT_EQ(assigned[1]["details"]["generation"], 5);
  EXPECT_EQ(assigned[1]["details"]["host"], "followed_beside");

  panels.setReduceMotion(true);
  host->apply(makeTestPlan({TestItem{.surfaceId = "b", .frame = {500, 0, 50, 40}}.build()}, 6));
  const auto calm = panelOf(*host, "b");
  ASSERT_NE(calm, nullptr);
  EXPECT_TRUE(calm->isVisible());
  EXPECT_EQ(calm->alpha(), 1);
  EXPECT_EQ(calm->animatingTo(), std::nullopt);
}

TEST_F(SemanticPanelSurfaceHostTest, StacksAboveOrBelowTheMascotPanelByClassAndPointer) {
  struct Case {
    Class hostClass;
    bool attaches;
    Pointer pointer;
    std::optional<ui::PanelWindow::Ordering> ordering;
  };
  const std::vector<Case> cases = {
      {Class::followedBeside, true, Pointer::interactive, ui::PanelWindow::Ordering::below},
      {Class::followedBeside, true, Pointer::none, ui::PanelWindow::Ordering::above},
      {Class::focusedBeside, true, Pointer::interactive, ui::PanelWindow::Ordering::below},
      {Class::passiveOverMascot, true, Pointer::interactive, ui::PanelWindow::Ordering::above},
      {Class::focusedOverMascot, true, Pointer::interactive, ui::PanelWindow::Ordering::above},
      {Class::detached, false, Pointer::interactive, std::nullopt},
  };
  mascot = panels.makePanel({400, 400, 200, 200});
  for (const auto& c : cases) {
    auto host = makeHost(c.hostClass, false, c.attaches, false);
    host->apply(makeTestPlan({TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}, .pointer = c.pointer}.build()}));
    const auto panel = panelOf(*host, "a");
    ASSERT_NE(panel, nullptr);
    const auto name = std::string(kTovixSurfaceHostClassNames.name(c.hostClass));
    EXPECT_EQ(panel->ordering(), c.ordering) << name;
    EXPECT_EQ(panel->parent(), c.ordering ? mascot.get() : nullptr) << name;
    panel->finishAnimation();
  }
}

TEST_F(SemanticPanelSurfaceHostTest, PanelsStandAloneUntilAMascotPanelAppears) {
  auto host = followedBeside();
  const auto item = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  host->apply(makeTestPlan({item}));
  const auto panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), nullptr);

  mascot = panels.makePanel({400, 400, 200, 200});
  host->apply(makeTestPlan({item}, 2));
  EXPECT_EQ(panel->parent(), mascot.get());

  mascot.reset();
  host->apply(makeTestPlan({item}, 3));
  EXPECT_EQ(panel->parent(), nullptr);
  panel->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, FocusRequestsAreHonouredOncePerRevisionAndOnlyWhereTheClassPermits) {
  auto focused = focusedBeside();
  auto passive = followedBeside();
  const auto a =
      TestItem{
          .surfaceId = "a", .frame = {0, 0, 50, 40}, .hostClass = Class::focusedBeside, .keyboard = Keyboard::focusable}
          .build();
  auto plan = makeTestPlan({a});
  plan.focusRequest = TovixSurfaceFocusRequest{a.mount->identity, 1};
  focused->apply(plan);
  const auto panel = panelOf(*focused, "a");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isKey());
  EXPECT_TRUE(focused->hasKeyboardFocus(a.mount->identity));
  ASSERT_EQ(timeline.records("surface.host.focused").size(), 1u);
  EXPECT_EQ(timeline.records("surface.host.focused")[0]["details"]["panel_id"], std::to_string(panel->panelID()));

  // The same request again does nothing, even after focus went elsewhere.
  panels.resignKey();
  focused->apply(plan);
  EXPECT_FALSE(panel->isKey());
  // A new revision is honoured.
  plan.focusRequest->revision = 2;
  focused->apply(plan);
  EXPECT_TRUE(panel->isKey());
  // Asking while it is key answers true with no event.
  EXPECT_TRUE(focused->requestFocus(a.mount->identity));
  EXPECT_EQ(timeline.records("surface.host.focused").size(), 2u);

  // A class that never takes the keyboard ignores focus requests.
  const auto b = TestItem{.surfaceId = "b", .frame = {300, 0, 50, 40}, .keyboard = Keyboard::focusable}.build();
  auto other = makeTestPlan({b});
  other.focusRequest = TovixSurfaceFocusRequest{b.mount->identity, 1};
  passive->apply(other);
  EXPECT_FALSE(passive->requestFocus(b.mount->identity));
  EXPECT_FALSE(panelOf(*passive, "b")->allowsKeyboardFocus());
  EXPECT_TRUE(panel->isKey());
  EXPECT_TRUE(timeline.records("focus.request.rejected").empty());
  EXPECT_EQ(timeline.records("surface.host.focused").size(), 2u);
  for (const auto& live : livePanels()) live->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, PassiveOrHiddenSurfacesOfAFocusedClassAreRefusedWithoutEvent) {
  auto host = focusedBeside();
  const auto quiet = TestItem{.surfaceId = "quiet", .frame = {0, 0, 50, 40}, .hostClass = Class::focusedBeside}.build();
  const auto hidden = TestItem{.surfaceId = "hidden",
                               .frame = {100, 0, 50, 40},
                               .hostClass = Class::focusedBeside,
                               .keyboard = Keyboard::modal,
                               .visible = false}
                          .build();
  host->apply(makeTestPlan({quiet, hidden}));
  EXPECT_FALSE(host->requestFocus(quiet.mount->identity));
  EXPECT_FALSE(host->requestFocus(hidden.mount->identity));
  EXPECT_FALSE(host->requestFocus(TovixSurfaceIdentity::slot("app", "unknown")));
  EXPECT_FALSE(panelOf(*host, "quiet")->allowsKeyboardFocus());
  EXPECT_TRUE(timeline.records("focus.request.rejected").empty());
  EXPECT_TRUE(timeline.records("surface.host.focused").empty());
  panelOf(*host, "quiet")->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, KeyPressesAndCommandsReachOnlyTheFocusedSurfaceOfAPanel) {
  auto host = focusedBeside();
  auto presses = std::make_shared<int>(0);
  const auto a = TestItem{.surfaceId = "a",
                          .frame = {0, 0, 50, 40},
                          .hostClass = Class::focusedBeside,
                          .keyboard = Keyboard::focusable,
                          .mount = makeTestMount(TovixSurfaceIdentity::slot("app", "a"), "p1", presses)}
                     .build();
  host->apply(makeTestPlan({a}));
  const auto panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  const ui::KeyEvent escape{};
  EXPECT_FALSE(panel->onKeyDown(escape));
  EXPECT_EQ(panel->currentCommandSurfaceID(), std::nullopt);
  EXPECT_EQ(*presses, 0);

  ASSERT_TRUE(host->requestFocus(a.mount->identity));
  EXPECT_TRUE(panel->onKeyDown(escape));
  EXPECT_EQ(*presses, 1);
  EXPECT_EQ(panel->currentCommandSurfaceID(), "app:a");

  // Callbacks outliving their host answer nothing.
  host.reset();
  EXPECT_FALSE(panel->onKeyDown(escape));
  EXPECT_EQ(panel->currentCommandSurfaceID(), std::nullopt);
  panel->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, OnlyInteractivePanelsTakeTheMouseWhereTheirSurfacesAre) {
  auto host = makeHost(Class::detached, false, false, true);
  const auto below = TestItem{.surfaceId = "below",
                              .frame = {0, 0, 100, 100},
                              .hostClass = Class::detached,
                              .pointer = Pointer::interactive,
                              .sequence = 1}
                         .build();
  const auto above = TestItem{.surfaceId = "above",
                              .frame = {50, 50, 100, 100},
                              .hostClass = Class::detached,
                              .pointer = Pointer::interactive,
                              .sequence = 2}
                         .build();
  const auto ghost = TestItem{.surfaceId = "ghost", .frame = {300, 0, 100, 100}, .hostClass = Class::detached}.build();
  host->apply(makeTestPlan({above, below, ghost}));

  const auto ghostPanel = panelOf(*host, "ghost");
  EXPECT_TRUE(ghostPanel->mousePassthrough());
  EXPECT_FALSE(ghostPanel->solidHitTest);
  EXPECT_FALSE(ghostPanel->isTrackingMousePassthrough());

  const auto belowPanel = panelOf(*host, "below");
  EXPECT_TRUE(belowPanel->isTrackingMousePassthrough());
  ASSERT_TRUE(belowPanel->solidHitTest);
  // Any surface of the host counts, also one in another panel; a passive one
  // does not.
  EXPECT_TRUE(belowPanel->solidHitTest({10, 10}));
  EXPECT_TRUE(belowPanel->solidHitTest({120, 120}));
  EXPECT_FALSE(belowPanel->solidHitTest({350, 50}));

  EXPECT_EQ(host->identity({75, 75}), above.mount->identity);
  EXPECT_EQ(host->identity({25, 25}), below.mount->identity);
  EXPECT_EQ(host->identity({350, 50}), std::nullopt);
  EXPECT_EQ(host->identity({149.5, 149.5}), above.mount->identity);
  EXPECT_EQ(host->identity({150, 150}), std::nullopt);
  for (const auto& live : livePanels()) live->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, TheMascotKeepsThePointerOverItsPanelOnlyForBesideClasses) {
  mascot = panels.makePanel({0, 0, 200, 200});
  struct Case {
    Class hostClass;
    bool attaches;
    bool hitOverMascotBody;
  };
  const std::vector<Case> cases = {
      {Class::followedBeside, true, false},   {Class::focusedBeside, true, false},
      {Class::passiveOverMascot, true, true}, {Class::focusedOverMascot, true, true},
      {Class::detached, false, true},
  };
  for (const auto& c : cases) {
    auto host = makeHost(c.hostClass, false, c.attaches, false);
    const auto item =
        TestItem{
            .surfaceId = "a", .frame = {100, 100, 200, 200}, .hostClass = c.hostClass, .pointer = Pointer::interactive}
            .build();
    host->apply(makeTestPlan({item}));
    const auto name = std::string(kTovixSurfaceHostClassNames.name(c.hostClass));
    // The mascot's own hit test: solid in its panel's lower-left quarter.
    mascot->solidHitTest = [](ui::Point point) { return point.x < 100 && point.y < 100; };
    EXPECT_EQ(host->identity({150, 150}), item.mount->identity) << name << ": outside the mascot's body";
    EXPECT_EQ(host->identity({100, 100}).has_value(), true) << name;
    mascot->solidHitTest = [](ui::Point point) { return point.x <= 100 && point.y <= 100; };
    EXPECT_EQ(host->identity({100, 100}).has_value(), c.hitOverMascotBody) << name << ": over the mascot's body";
    // Without a hit test the whole mascot panel is the mascot's.
    mascot->solidHitTest = nullptr;
    EXPECT_EQ(host->identity({150, 150}).has_value(), c.hitOverMascotBody) << name;
    EXPECT_EQ(host->identity({250, 250}), item.mount->identity) << name << ": beyond the mascot panel";
    panelOf(*host, "a")->finishAnimation();
  }
}

TEST_F(SemanticPanelSurfaceHostTest, UnmountFadesOutOnlyTheLastSurfaceOfAPanelThatFadedIn) {
  auto host = followedBeside();
  const auto a = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  const auto b = TestItem{.surfaceId = "b", .frame = {55, 0, 50, 40}}.build();
  host->apply(makeTestPlan({a, b}));
  const auto panel = panelOf(*host, "a");
  ASSERT_NE(panel, nullptr);
  panel->finishAnimation();

  int completions = 0;
  host->unmount(TovixSurfaceIdentity::slot("app", "unknown"), TovixSurfaceHostTransition::dismiss,
                [&completions] { ++completions; });
  EXPECT_EQ(completions, 1);

  // One of two: its content leaves at once, the panel stays.
  host->unmount(a.mount->identity, TovixSurfaceHostTransition::dismiss, [&completions] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_FALSE(panel->isClosed());
  EXPECT_EQ(panel->animatingTo(), std::nullopt);
  ASSERT_EQ(host->snapshot().size(), 1u);

  // The last one: the panel fades out, stops taking the mouse, then closes.
  host->unmount(b.mount->identity, TovixSurfaceHostTransition::dismiss, [&completions] { ++completions; });
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(panel->animatingTo(), 0.0);
  EXPECT_DOUBLE_EQ(panel->animationSeconds(), 0.18);
  EXPECT_TRUE(panel->mousePassthrough());
  EXPECT_FALSE(host->owns(*panel));
  EXPECT_TRUE(host->snapshot().empty());

  // Showing the surface again during the fade gets a new panel that outlives
  // the fade.
  host->apply(makeTestPlan({b}, 2));
  const auto fresh = panelOf(*host, "b");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, panel);
  panel->finishAnimation();
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(panel->isClosed());
  EXPECT_FALSE(fresh->isClosed());
  EXPECT_TRUE(host->owns(*fresh));
  fresh->finishAnimation();
}

TEST_F(SemanticPanelSurfaceHostTest, UnmountClosesAtOnceForRehostReducedMotionOrASurfaceThatNeverFadedIn) {
  struct Case {
    const char* name;
    TovixSurfaceHostTransition transition;
    bool reduceMotion;
  };
  const std::vector<Case> cases = {
      {"rehost", TovixSurfaceHostTransition::rehost, false},
      {"reduced motion", TovixSurfaceHostTransition::dismiss, true},
  };
  for (const auto& c : cases) {
    panels.setReduceMotion(false);
    auto host = followedBeside();
    const auto a = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
    host->apply(makeTestPlan({a}));
    const auto panel = panelOf(*host, "a");
    panel->finishAnimation();
    panels.setReduceMotion(c.reduceMotion);
    int completions = 0;
    host->unmount(a.mount->identity, c.transition, [&completions] { ++completions; });
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_TRUE(panel->isClosed()) << c.name;
    EXPECT_EQ(panel->animatingTo(), std::nullopt) << c.name;
  }

  // Held while hidden, so never laid out: nothing to fade.
  panels.setReduceMotion(false);
  auto host = followedBeside();
  const auto hidden = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}, .visible = false}.build();
  host->apply(makeTestPlan({hidden}));
  int completions = 0;
  host->unmount(hidden.mount->identity, TovixSurfaceHostTransition::dismiss, [&completions] { ++completions; });
  EXPECT_EQ(completions, 1);
}

TEST_F(SemanticPanelSurfaceHostTest, CompletionRunsWhenTheHostIsGoneBeforeTheFadeEnds) {
  auto host = followedBeside();
  const auto a = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  host->apply(makeTestPlan({a}));
  const auto panel = panelOf(*host, "a");
  panel->finishAnimation();
  int completions = 0;
  host->unmount(a.mount->identity, TovixSurfaceHostTransition::dismiss, [&completions] { ++completions; });
  host.reset();
  panel->finishAnimation();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(panel->isClosed());
}

TEST_F(SemanticPanelSurfaceHostTest, RelinquishAndLeavingThePlanTakeSurfacesDownAtOnce) {
  auto host = followedBeside();
  const auto a = TestItem{.surfaceId = "a", .frame = {0, 0, 50, 40}}.build();
  const auto b = TestItem{.surfaceId = "b", .frame = {500, 0, 50, 40}}.build();
  host->apply(makeTestPlan({a, b}));
  const auto panelA = panelOf(*host, "a");
  const auto panelB = panelOf(*host, "b");
  ASSERT_NE(panelA, panelB);
  EXPECT_TRUE(host->owns(*panelA));
  panelA->finishAnimation();
  panelB->finishAnimation();

  EXPECT_EQ(host->relinquish(a.mount->identity), a.mount);
  EXPECT_EQ(host->relinquish(a.mount->identity), nullptr);
  EXPECT_TRUE(panelA->isClosed());
  EXPECT_FALSE(host->owns(*panelA));
  EXPECT_EQ(panelA->animatingTo(), std::nullopt);

  host->apply(makeTestPlan({}, 2));
  EXPECT_TRUE(panelB->isClosed());
  EXPECT_TRUE(host->snapshot().empty());
  EXPECT_EQ(timeline.records("surface.host.assigned").size(), 2u);

  mascot = panels.makePanel({0, 0, 10, 10});
  EXPECT_FALSE(host->owns(*mascot));
}

}  // namespace
}  // namespace tovix::apps
