#include "apps/hosting/tovix_surface_coordinator.h"

#include <gtest/gtest.h>

#include "apps/surface_layout/testing/surface_rect_printer.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"

namespace tovix::apps {
namespace {

using Rect = TovixAppSurfaceRect;
using Mode = TovixAppSurfaceAttentionMode;
using Transition = TovixSurfaceHostTransition;
using Visibility = TovixSurfaceDecisionStore::Visibility;

const TovixScreen kMain{{0, 0, 1440, 900}, {0, 25, 1440, 875}};
const TovixScreen kSecond{{1440, 0, 1920, 1080}, {1440, 0, 1920, 1050}};

TovixSurfaceParticipant host(std::string id, Mode mode, double priority, Rect frame) {
  return TovixSurfaceParticipant({.id = std::move(id), .frame = frame, .priority = priority, .mode = mode});
}

// A space surface covers the mascot and is never moved: an overlapping
// interrupt host hides it.
TovixSurfaceLayoutRequest spaceRequest(std::string surface) {
  TovixAppSurfaceDeclaration declaration;
  declaration.presentation = TovixAppSurfacePresentation{.preset = TovixSurfaceArchetype::space};
  return {.lifecycleIdentity = {TovixSurfaceIdentity::slot("app", std::move(surface)), "p1"},
          .declaration = declaration,
          .sequence = 7};
}

class TovixSurfaceCoordinatorTest : public ::testing::Test {
 protected:
  TovixSurfaceCoordinatorTest() {
    coordinator.connectAppRuntime({
        .layoutRequests = [this] { return requests; },
        .mounts = [this] { return mounts; },
        .focusRequest = [this] { return focus; },
        .attentionTarget = [this] { return attention; },
        .applyPlan = [this](const TovixSurfaceHostPlan& plan) { plans.push_back(plan); },
    });
    coordinator.connectOverlayRuntime({
        .mascotFrame = [this] { return mascot; },
        .hostParticipants = [this] { return hosts; },
        .applyDecisions = [this](const auto& decisions) { overlayDecisions = decisions; },
    });
  }

  void mount(const std::string& surface) {
    mounts["app:" + surface] = std::make_shared<TovixSurfaceMount>(
        TovixSurfaceMount{TovixSurfaceIdentity::slot("app", surface), "p1", "App - " + surface});
  }

  diagnostics::testing::RecordingTimeline timeline;
  platform::ManualLoop loop;
  TovixScreenList screens{{kMain, kSecond}, kMain};
  TovixSurfaceDecisionStore store;
  TovixSurfaceCoordinator coordinator{store, loop, loop.clock(), [this] { return screens; }};
  std::optional<Rect> mascot = Rect{600, 300, 100, 100};
  std::vector<TovixSurfaceParticipant> hosts;
  std::vector<TovixSurfaceLayoutRequest> requests;
  std::map<std::string, std::shared_ptr<const TovixSurfaceMount>> mounts;
  std::optional<TovixSurfaceFocusRequest> focus;
  std::optional<TovixSurfaceIdentity> attention;
  std::vector<TovixSurfaceHostPlan> plans;
  std::vector<TovixSurfaceParticipantDecision> overlayDecisions;
};

TEST_F(TovixSurfaceCoordinatorTest, DeferredPassesCollapseIntoOneWithTheirReasonsSorted) {
  coordinator.scheduleReconciliation("surface_participants_changed");
  coordinator.scheduleReconciliation("host_presentation_changed");
  coordinator.scheduleReconciliation("surface_participants_changed");
  EXPECT_TRUE(plans.empty());
  loop.runPending();
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].reason, "host_presentation_changed+surface_participants_changed");
  EXPECT_EQ(plans[0].generation, 1);
  EXPECT_EQ(plans[0].timestamp, loop.clock().now());

  coordinator.scheduleReconciliation("mascot_placement_changed");
  loop.runPending();
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[1].reason, "mascot_placement_changed");
  EXPECT_EQ(plans[1].generation, 2);
}

TEST_F(TovixSurfaceCoordinatorTest, ADeferredPassOfAGoneCoordinatorDoesNothing) {
  auto doomed = std::make_unique<TovixSurfaceCoordinator>(store, loop, loop.clock(), nullptr);
  doomed->scheduleReconciliation("surface_shown");
  doomed.reset();
  EXPECT_NO_THROW(loop.runPending());
  EXPECT_EQ(store.revision(), 0);
}

TEST_F(TovixSurfaceCoordinatorTest, PublishesWhatTheOverlayObeys) {
  hosts = {host("host.interaction-request", Mode::interrupt, 85, {600, 410, 300, 100}),
           host("host.toast", Mode::background, 55, {650, 450, 100, 40})};
  std::vector<std::size_t> published;
  store.onDecisionsChanged = [&](const auto& decisions) { published.push_back(decisions.size()); };
  coordinator.reconcile("surface_participants_changed");
  EXPECT_EQ(store.visibility("host.interaction-request"), Visibility{Visibility::Case::visible});
  EXPECT_EQ(store.visibility("host.toast"), (Visibility{Visibility::Case::hidden, "mode-preempted"}));
  EXPECT_EQ(store.visibility("host.nothing"), Visibility{});
  EXPECT_EQ(overlayDecisions.size(), 2u);

  coordinator.reconcile("surface_participants_changed");
  EXPECT_EQ(store.revision(), 1);
  EXPECT_EQ(published, std::vector<std::size_t>{2});

  hosts.pop_back();
  coordinator.reconcile("surface_participants_changed");
  EXPECT_EQ(store.revision(), 2);
  EXPECT_EQ(published, (std::vector<std::size_t>{2, 1}));
  EXPECT_EQ(store.visibility("host.toast"), Visibility{});
}

TEST_F(TovixSurfaceCoordinatorTest, HostParticipantsKeepTheirOrderWhileOffered) {
  std::vector<std::int64_t> sequences;
  coordinator.connectOverlayRuntime({.mascotFrame = [this] { return mascot; },
                                     .hostParticipants = [this] { return hosts; },
                                     .applyDecisions = [&](const auto& decisions) {
                                       sequences.clear();
                                       for (const auto& d : decisions) sequences.push_back(d.participant.sequence);
                                     }});
  hosts = {host("host.a", Mode::background, 50, {0, 0, 10, 10}), host("host.b", Mode::background, 50, {20, 0, 10, 10})};
  coordinator.reconcile("x");
  EXPECT_EQ(sequences, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(store.decisionsById().at("host.a").participant.createdAt, loop.clock().now());
  loop.advance(5);
  coordinator.reconcile("x");
  EXPECT_EQ(sequences, (std::vector<std::int64_t>{1, 2}));
  hosts = {hosts[1]};
  coordinator.reconcile("x");
  hosts.insert(hosts.begin(), host("host.a", Mode::background, 50, {0, 0, 10, 10}));
  coordinator.reconcile("x");
  EXPECT_EQ(sequences, (std::vector<std::int64_t>{3, 2}));
}

TEST_F(TovixSurfaceCoordinatorTest, PlansCarryTransitionsForMountedSurfacesOnly) {
  requests = {spaceRequest("canvas"), spaceRequest("unmounted")};
  mount("canvas");
  const auto card = host("host.app-menu", Mode::interrupt, 90, {600, 300, 100, 100});
  struct Step {
    bool hidden;
    Transition transition;
  };
  const Step steps[] = {{false, Transition::appear},   {false, Transition::relayout}, {true, Transition::suppress},
                        {true, Transition::relayout},  {false, Transition::resume}};
  for (const auto& step : steps) {
    hosts = step.hidden ? std::vector{card} : std::vector<TovixSurfaceParticipant>{};
    coordinator.reconcile("surface_shown");
    ASSERT_EQ(plans.back().items.size(), 1u);
    const auto& item = plans.back().items[0];
    EXPECT_EQ(item.mount->identity, TovixSurfaceIdentity::slot("app", "canvas"));
    EXPECT_EQ(item.isVisible, !step.hidden);
    EXPECT_EQ(item.suppressionReason, step.hidden ? std::optional<std::string>("mode-preempted") : std::nullopt);
    EXPECT_EQ(item.transition, step.transition);
    EXPECT_EQ(item.sequence, 7);
    EXPECT_EQ(item.traits.targetHost, TovixSurfaceHostClass::space);
    EXPECT_EQ(item.interactiveRegions, std::vector<Rect>{item.finalFrame});
  }
  // Gone from the pass, the surface's visibility is forgotten: it appears again.
  requests.clear();
  coordinator.reconcile("surface_hidden");
  requests = {spaceRequest("canvas")};
  hosts.clear();
  coordinator.reconcile("surface_shown");
  EXPECT_EQ(plans.back().items.at(0).transition, Transition::appear);
}

TEST_F(TovixSurfaceCoordinatorTest, FocusAndAttentionNameOnlyVisibleItems) {
  requests = {spaceRequest("canvas"), spaceRequest("unmounted")};
  mount("canvas");
  focus = TovixSurfaceFocusRequest{TovixSurfaceIdentity::slot("app", "canvas"), 3};
  attention = TovixSurfaceIdentity::slot("app", "unmounted");
  coordinator.reconcile("keyboard_focus_requested");
  EXPECT_EQ(plans.back().focusRequest, focus);
  EXPECT_FALSE(plans.back().attentionTarget);

  hosts = {host("host.app-menu", Mode::interrupt, 90, {600, 300, 100, 100})};
  coordinator.reconcile("surface_participants_changed");
  EXPECT_FALSE(plans.back().focusRequest);
}

TEST_F(TovixSurfaceCoordinatorTest, APassAskedForDuringAPassIsIgnored) {
  coordinator.connectAppRuntime({.applyPlan = [this](const TovixSurfaceHostPlan& plan) {
    plans.push_back(plan);
    coordinator.reconcile("nested");
  }});
  coordinator.reconcile("surface_shown");
  ASSERT_EQ(plans.size(), 1u);
  coordinator.reconcile("surface_hidden");
  EXPECT_EQ(plans.size(), 2u);
}

TEST_F(TovixSurfaceCoordinatorTest, LaysOutOnTheScreenUnderTheMascot) {
  EXPECT_EQ(coordinator.screenFrame(), kMain.visibleFrame);
  mascot = Rect{2000, 500, 100, 100};
  EXPECT_EQ(coordinator.screenFrame(), kSecond.visibleFrame);
  mascot.reset();
  EXPECT_EQ(coordinator.screenFrame(), kMain.visibleFrame);
  screens = {{kSecond}, std::nullopt};
  mascot = Rect{0, 0, 10, 10};
  EXPECT_EQ(coordinator.screenFrame(), (Rect{0, 0, 1280, 800}));
  coordinator.reconcile("x");
  EXPECT_EQ(plans.back().screenVisibleFrame, (Rect{0, 0, 1280, 800}));
  EXPECT_EQ(plans.back().mascotPlacementFrame, mascot);
}

}  // namespace
}  // namespace tovix::apps
