#include <gtest/gtest.h>

#include "control/surface/control_interaction_surface.h"
#include "control/surface/testing/interaction_surface_fixture.h"

namespace tovix::control {
namespace {

using apps::TovixAppSurfaceAttentionMode;
using platform::Uuid;
using Ids = std::vector<Uuid>;
using ExpansionTarget = ControlInteractionSurface::ExpansionTarget;
using Priority = NotificationPriority;

using InteractionSurfaceToastsAndTargetsTest = testing::InteractionSurfaceFixture;

TEST_F(InteractionSurfaceToastsAndTargetsTest, WithoutToastsNothingIsFocusableAndTheTrackerSeesNoCandidates) {
  const auto first = addToast(Priority::normal, "s1", "p1");
  EXPECT_EQ(surface->surfaceParticipations().size(), 1u);
  store->dismissToastNotification(first);

  EXPECT_TRUE(surface->orderedToasts().empty());
  EXPECT_TRUE(surface->surfaceParticipations().empty());
  EXPECT_FALSE(surface->topFocusableToast());
  // The dismissed presentation is reported gone on the first read after it.
  const auto events = timeline.records("surface.projection.selection.changed");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["reason"], "projection_removed");
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, TheLeadToastIsTheFirstOfTheHighestPriority) {
  struct Case {
    const char* name;
    std::vector<Priority> priorities;
    std::size_t lead;
    TovixAppSurfaceAttentionMode mode;
    double priority;
  };
  for (const auto& c : std::vector<Case>{
           {"high urgent urgent", {Priority::high, Priority::urgent, Priority::urgent}, 1,
            TovixAppSurfaceAttentionMode::interrupt, 85},
           {"normal normal", {Priority::normal, Priority::normal}, 0, TovixAppSurfaceAttentionMode::background, 55},
           {"low high", {Priority::low, Priority::high}, 1, TovixAppSurfaceAttentionMode::background, 65},
           {"low", {Priority::low}, 0, TovixAppSurfaceAttentionMode::background, 45}}) {
    SCOPED_TRACE(c.name);
    store->toastRuntime().clear();
    std::vector<std::string> presentations;
    for (const auto priority : c.priorities) {
      presentations.push_back("p" + std::to_string(presentations.size()));
      addToast(priority, std::nullopt, presentations.back());
    }
    const auto participations = surface->surfaceParticipations();
    ASSERT_EQ(participations.size(), 1u);
    const auto& toast = participations[0];
    EXPECT_EQ(toast.id, "host.toast");
    EXPECT_EQ(toast.archetype, apps::TovixSurfaceArchetype::notice);
    EXPECT_EQ(toast.cardinality, apps::TovixSurfaceCardinality::stack(3));
    EXPECT_EQ(toast.attention, (apps::TovixSurfaceAttention{c.mode, c.priority}));
    ASSERT_TRUE(toast.lifecycleIdentity);
    EXPECT_EQ(toast.lifecycleIdentity->presentationId, presentations[c.lead]);
  }
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, RequestsAndToastsTakePartRequestsFirst) {
  addToast(Priority::normal);  // without a presentation: the entry carries none
  addAsk(1'000);
  const auto participations = surface->surfaceParticipations();
  ASSERT_EQ(participations.size(), 2u);
  EXPECT_EQ(participations[0],
            (apps::TovixSurfaceParticipation{"host.interaction-request", apps::TovixSurfaceArchetype::panel,
                                             {TovixAppSurfaceAttentionMode::interrupt, 85},
                                             apps::TovixSurfaceCardinality::oneQueued(), std::nullopt}));
  EXPECT_EQ(participations[1].id, "host.toast");
  EXPECT_FALSE(participations[1].lifecycleIdentity);
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, AHiddenToastIsACandidateButNeverTheLeadYetIsDismissedAsOldest) {
  const auto hidden = addToast(Priority::urgent, "s1", "hidden", "deploy");
  const auto shown = addToast(Priority::low, "s2", "shown", "pomodoro");
  focusApp("pomodoro");

  EXPECT_EQ(surface->orderedToasts().size(), 1u);
  EXPECT_EQ(surface->topFocusableToast(), (ControlInteractionSurface::ToastFocusTarget{shown, "s2"}));
  const auto participations = surface->surfaceParticipations();
  ASSERT_EQ(participations.size(), 1u);
  EXPECT_EQ(participations[0].lifecycleIdentity->presentationId, "shown");
  EXPECT_EQ(participations[0].attention.priority, 45);
  const auto events = timeline.records("surface.projection.selection.changed");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["surface_presentation_id"], "hidden");
  EXPECT_EQ(events[0]["reason"], "projection_not_selected");

  surface->dismissOldestToast();
  EXPECT_FALSE(store->toastRuntime().toasts().contains(hidden));
  EXPECT_TRUE(store->toastRuntime().toasts().contains(shown));
  surface->dismissOldestToast();
  surface->dismissOldestToast();  // nothing left: nothing happens
  EXPECT_TRUE(store->toastRuntime().toasts().empty());
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, ToastsAreCopiedOldestFirstAndOnlyTheOldestIsFocusable) {
  const auto withoutSession = addToast(Priority::normal);
  const auto withSession = addToast(Priority::normal, "s2");
  const auto toasts = surface->orderedToasts();
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].id, withoutSession);
  EXPECT_EQ(toasts[1].id, withSession);
  EXPECT_EQ(toasts[1].sessionId, "s2");
  EXPECT_EQ(toasts[1].expiresAt, toasts[1].startedAt + 600);
  EXPECT_FALSE(surface->topFocusableToast());
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, FocusAndExpansionTargetsFollowTheVisibleCards) {
  EXPECT_FALSE(surface->topFocusableRequestId());
  EXPECT_FALSE(surface->topExpansionTarget());

  const auto ask = addAsk(1'000);
  EXPECT_EQ(surface->topExpansionTarget(), ExpansionTarget::ask(ask));
  const auto first = addBash();
  const auto second = addBash();
  EXPECT_EQ(surface->topExpansionTarget(), ExpansionTarget::activeRequest());

  store->collapseInteraction(first);
  EXPECT_EQ(surface->topExpansionTarget(), ExpansionTarget::activeRequest());
  EXPECT_EQ(surface->topFocusableRequestId(), first);

  store->collapseInteraction(second);
  store->collapseInteraction(ask);
  EXPECT_EQ(surface->topExpansionTarget(), ExpansionTarget::ask(ask));
  EXPECT_EQ(surface->topFocusableRequestId(), first);
}

TEST_F(InteractionSurfaceToastsAndTargetsTest, TheCollapseToggleWorksOnAllPendingRowsThenOnTheOldestAsk) {
  const auto ask = addAsk(1'000);
  surface->toggleTopCollapse();
  EXPECT_EQ(store->collapsed(), std::set<Uuid>{ask});
  surface->toggleTopCollapse();
  EXPECT_TRUE(store->collapsed().empty());

  const auto first = addBash();
  const auto hidden = addBash("other-app");
  focusApp("claude-code");
  store->collapseInteraction(first);
  surface->toggleTopCollapse();
  EXPECT_EQ(store->collapsed(), (std::set<Uuid>{first, hidden}));
  surface->toggleTopCollapse();
  EXPECT_EQ(store->collapsed(), std::set<Uuid>{hidden});
}

}  // namespace
}  // namespace tovix::control
