#include "apps/hosting/tovix_space_surface_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/hosting/tests/space_plan_builder.h"
#include "diagnostics/testing/recording_timeline.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::apps {
namespace {

using testing::makeItem;
using testing::makeMount;

TovixSurfaceParticipantDecision shown(const std::string& id, double priority = 0) {
  return {.participant =
              TovixSurfaceParticipant({.id = id, .priority = priority, .archetype = TovixSurfaceArchetype::space}),
          .isVisible = true};
}

class TovixSpaceSurfaceHostTest : public ::testing::Test {
 protected:
  TovixSpaceSurfaceHostTest() {
    panel = factory.makePanel({1000, 500, 296, 296});
    panel->setAllowsKeyboardFocus(true);
    panel->orderFront();
    host.connect(store, [this] { return panel; });
  }

  TovixSurfaceHostPlan plan(std::vector<TovixSurfaceHostItemPlan> items,
                            std::optional<TovixSurfaceFocusRequest> focus = std::nullopt) {
    TovixSurfaceHostPlan result;
    result.generation = ++generation;
    result.items = std::move(items);
    result.focusRequest = std::move(focus);
    return result;
  }
  // The arbiter lets these participants show, the last one on top.
  void show(std::vector<std::string> ids) {
    std::vector<TovixSurfaceParticipantDecision> decisions;
    for (std::size_t i = 0; i < ids.size(); ++i) decisions.push_back(shown(ids[i], static_cast<double>(i)));
    store->applySurfaceDecisions(decisions);
  }
  std::size_t events(const std::string& name) { return recording.records(name).size(); }

  diagnostics::testing::RecordingTimeline recording;
  ui::testing::FakePanelWindowFactory factory;
  std::shared_ptr<ui::PanelWindow> panel;
  std::shared_ptr<MascotOverlayStore> store = std::make_shared<MascotOverlayStore>();
  TovixSpaceSurfaceHost host{recording.timeline()};
  std::int64_t generation = 0;
  std::shared_ptr<TovixSurfaceMount> ring = makeMount("ring");
  std::shared_ptr<TovixSurfaceMount> badge = makeMount("badge");
};

TEST_F(TovixSpaceSurfaceHostTest, MountsEveryItemAsAnOverlayAndReportsNewMountsOnce) {
  host.apply(plan({makeItem(ring), makeItem(badge, false)}));
  const auto& overlays = store->overlaysByParticipantID();
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_TRUE(overlays.at("app:ring").ownsPointer);
  EXPECT_FALSE(overlays.at("app:badge").ownsPointer) << "a hidden item is retained but takes no mouse";
  EXPECT_EQ(overlays.at("app:ring").surface, ring);

  host.apply(plan({makeItem(ring), makeItem(badge, false)}));
  const auto assigned = recording.records("surface.host.assigned");
  ASSERT_EQ(assigned.size(), 2u);
  EXPECT_EQ(assigned[0]["source"], "space-surface-host");
  EXPECT_EQ(assigned[0]["surface_id"], "ring");
  EXPECT_EQ(assigned[0]["surface_presentation_id"], "p1");
  EXPECT_EQ(assigned[0]["details"], (nlohmann::json{{"generation", 1}, {"host", "space"}}));

  const auto again = makeMount("ring", "p2");
  host.apply(plan({makeItem(again)}));
  EXPECT_EQ(events("surface.host.assigned"), 3u) << "a new mount for the same surface is assigned again";
  EXPECT_EQ(store->overlaysByParticipantID().size(), 1u);
  EXPECT_EQ(store->overlaysByParticipantID().at("app:ring").surface, again);
}

TEST_F(TovixSpaceSurfaceHostTest, SurfacesLeaveByPlanRelinquishAndUnmount) {
  show({"app:ring", "app:badge"});
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{ring->identity, 1}));
  ASSERT_TRUE(host.hasKeyboardFocus(ring->identity));

  host.apply(plan({makeItem(badge)}));
  EXPECT_FALSE(store->overlaysByParticipantID().contains("app:ring"));
  EXPECT_FALSE(store->keyboardOwnerParticipantID()) << "its overlay is gone, and with it the keyboard";
  EXPECT_FALSE(host.relinquish(ring->identity));

  EXPECT_EQ(host.relinquish(badge->identity), badge);
  EXPECT_TRUE(store->overlaysByParticipantID().empty());

  host.apply(plan({makeItem(ring)}));
  bool completed = false;
  host.unmount(ring->identity, TovixSurfaceHostTransition::dismiss, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_TRUE(host.snapshot().empty());
  completed = false;
  host.unmount(badge->identity, TovixSurfaceHostTransition::dismiss, [&] { completed = true; });
  EXPECT_TRUE(completed) << "completion runs for a surface the host does not hold";
}

TEST_F(TovixSpaceSurfaceHostTest, MascotSquareTakesTheMiddleOfTheCanvas) {
  struct Case {
    ui::Size canvas;
    ui::Rect square;
  };
  const std::vector<Case> cases = {
      {{296, 296}, {100, 100, 96, 96}},  // an 88-point mascot plus 4 points each side
      {{150, 150}, {71, 71, 8, 8}},      // shorter than the ring: only the clearance
      {{400, 300}, {150, 100, 100, 100}},
      {{6, 6}, {0, 0, 6, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TovixSpaceSurfaceHost::mascotSquare(c.canvas), c.square) << c.canvas.width << "x" << c.canvas.height;
  }
}

TEST_F(TovixSpaceSurfaceHostTest, HitTestGivesTheRingToTheTopmostInteractiveSurface) {
  const auto passive = makeMount("passive");
  const auto hidden = makeMount("hidden");
  host.apply(plan({makeItem(ring), makeItem(badge), makeItem(passive, true, false), makeItem(hidden, false)}));
  show({"app:ring", "app:badge", "app:passive", "app:hidden"});

  EXPECT_EQ(host.identity({1000 + 20, 500 + 148}), badge->identity) << "badge lies above ring; passive takes no mouse";
  EXPECT_FALSE(host.identity({1000 + 148, 500 + 148})) << "the mascot itself";
  EXPECT_FALSE(host.identity({990, 600})) << "outside the panel";

  show({"app:badge", "app:ring"});
  EXPECT_EQ(host.identity({1020, 648}), ring->identity);
  show({"app:ring"});
  host.apply(plan({makeItem(ring, false), makeItem(badge)}));
  EXPECT_FALSE(host.identity({1020, 648})) << "hidden in the plan";

  TovixSpaceSurfaceHost unconnected{recording.timeline()};
  unconnected.apply(plan({makeItem(ring)}));
  EXPECT_FALSE(unconnected.identity({1020, 648}));
}

TEST_F(TovixSpaceSurfaceHostTest, FocusRequestsAreCarriedOutOnce) {
  show({"app:ring", "app:badge"});
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{ring->identity, 1}));
  EXPECT_EQ(factory.keyPanel(), panel.get());
  EXPECT_EQ(store->keyboardOwnerParticipantID(), "app:ring");
  EXPECT_TRUE(host.hasKeyboardFocus(ring->identity));
  EXPECT_FALSE(host.hasKeyboardFocus(badge->identity));
  const auto focused = recording.records("surface.host.focused");
  ASSERT_EQ(focused.size(), 1u);
  EXPECT_EQ(focused[0]["outcome"], "success");
  EXPECT_EQ(focused[0]["details"], (nlohmann::json{{"host", "space"}}));

  factory.resignKey();
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{ring->identity, 1}));
  EXPECT_EQ(factory.keyPanel(), nullptr) << "the same request is not carried out again";

  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{badge->identity, 2}));
  EXPECT_TRUE(host.hasKeyboardFocus(badge->identity));
  EXPECT_TRUE(host.requestFocus(badge->identity)) << "already focused";
  EXPECT_EQ(events("surface.host.focused"), 2u) << "no event for a surface that already has focus";

  host.apply(plan({makeItem(ring)}));
  ASSERT_FALSE(store->keyboardOwnerParticipantID());
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{badge->identity, 2}));
  EXPECT_FALSE(store->keyboardOwnerParticipantID()) << "the old revision after the surface came back";
}

TEST_F(TovixSpaceSurfaceHostTest, FocusFailsWithoutAShownOverlayOrAKeyPanel) {
  show({"app:badge"});
  host.apply(plan({makeItem(ring), makeItem(badge)}));
  store->claimKeyboard("app:badge");
  EXPECT_FALSE(host.requestFocus(ring->identity)) << "the arbiter does not show it";
  EXPECT_EQ(store->keyboardOwnerParticipantID(), "app:badge");
  EXPECT_FALSE(host.requestFocus(makeMount("unknown")->identity));
  EXPECT_EQ(events("focus.request.rejected"), 0u);

  panel->setAllowsKeyboardFocus(false);
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{badge->identity, 7}));
  const auto rejected = recording.records("focus.request.rejected");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0]["outcome"], "rejected");
  host.apply(plan({makeItem(ring), makeItem(badge)}, TovixSurfaceFocusRequest{badge->identity, 7}));
  EXPECT_EQ(events("focus.request.rejected"), 1u) << "a failed request is not retried";

  std::shared_ptr<ui::PanelWindow> none;
  TovixSpaceSurfaceHost panelless{recording.timeline()};
  panelless.connect(store, [&] { return none; });
  panelless.apply(plan({makeItem(badge)}));
  EXPECT_FALSE(panelless.requestFocus(badge->identity));
  EXPECT_FALSE(panelless.hasKeyboardFocus(badge->identity));
}

TEST_F(TovixSpaceSurfaceHostTest, ConnectRetainsTheSurfacesHeldBefore) {
  TovixSpaceSurfaceHost late{recording.timeline()};
  late.apply(plan({makeItem(ring), makeItem(badge, false)}));
  EXPECT_EQ(events("surface.host.assigned"), 2u) << "assigned without a store too";
  EXPECT_TRUE(late.snapshot().empty());

  late.connect(store, [this] { return panel; });
  ASSERT_EQ(store->overlaysByParticipantID().size(), 2u);
  EXPECT_TRUE(store->overlaysByParticipantID().at("app:ring").ownsPointer);
  EXPECT_FALSE(store->overlaysByParticipantID().at("app:badge").ownsPointer);
}

TEST_F(TovixSpaceSurfaceHostTest, SnapshotAndOwnershipFollowTheShownOverlays) {
  EXPECT_FALSE(host.owns(*panel)) << "nothing mounted";
  host.apply(plan({makeItem(ring), makeItem(badge)}));
  show({"app:ring"});
  EXPECT_TRUE(host.owns(*panel));
  const auto other = factory.makePanel({0, 0, 10, 10});
  EXPECT_FALSE(host.owns(*other));

  const auto items = host.snapshot();
  ASSERT_EQ(items.size(), 1u) << "badge is not drawn, so its view sits in no panel";
  EXPECT_EQ(items[0], (TovixSurfacePhysicalHostItemSnapshot{.identity = ring->identity,
                                                            .presentationId = "p1",
                                                            .hostClass = TovixSurfaceHostClass::space,
                                                            .panelID = std::to_string(panel->panelID()),
                                                            .panelFrame = {1000, 500, 296, 296},
                                                            .contentFrame = {1000, 500, 296, 296},
                                                            .isVisible = true,
                                                            .isKey = false}));
}

}  // namespace
}  // namespace tovix::apps
