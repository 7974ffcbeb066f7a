#include "control/surface/control_interaction_surface.h"

#include <gtest/gtest.h>

#include <limits>

#include "control/surface/testing/interaction_surface_fixture.h"

namespace tovix::control {
namespace {

using platform::Uuid;
using Ids = std::vector<Uuid>;

class ControlInteractionSurfaceTest : public testing::InteractionSurfaceFixture {
 protected:
  // The shortcut targets among the cards.
  template <class Cards>
  static Ids targets(const Cards& cards) {
    Ids result;
    for (const auto& card : cards) {
      if (card.isShortcutTarget) result.push_back(card.id);
    }
    return result;
  }
};

TEST_F(ControlInteractionSurfaceTest, WithNothingOpenThereAreNoCardsCountsOrParticipations) {
  EXPECT_TRUE(surface->activeRequestCards().empty());
  EXPECT_TRUE(surface->orderedAskCards().empty());
  EXPECT_FALSE(surface->topVisibleRequestCard());
  EXPECT_EQ(surface->activeRequestNotificationCount(std::nullopt), 0);
  EXPECT_EQ(surface->activeRequestNotificationCount(std::set<std::string>{"claude-code"}), 0);
  EXPECT_TRUE(surface->surfaceParticipations().empty());
  EXPECT_TRUE(surface->shownPermissionRequestIds().empty());
  EXPECT_FALSE(surface->shortcutTargetRequestId());
}

TEST_F(ControlInteractionSurfaceTest, RequestCardsComeNewestFirstWithExactlyOneShortcutTarget) {
  const Uuid first = addBash(), second = addBash(), third = addBash();
  struct Case {
    const char* name;
    std::set<Uuid> collapsed;
    Uuid target;
    std::optional<Uuid> top;
  };
  for (const auto& c : std::vector<Case>{{"none collapsed", {}, first, first},
                                         {"first collapsed", {first}, second, second},
                                         {"all but the last collapsed", {first, second}, third, third},
                                         {"all collapsed", {first, second, third}, first, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    for (const auto& id : {first, second, third}) {
      c.collapsed.contains(id) ? store->collapseInteraction(id) : store->expandInteraction(id);
    }
    const auto cards = surface->activeRequestCards();
    EXPECT_EQ(ids(cards), (Ids{third, second, first}));
    EXPECT_EQ(targets(cards), Ids{c.target});
    for (const auto& card : cards) {
      EXPECT_EQ(card.isCollapsed, c.collapsed.contains(card.id));
      EXPECT_EQ(card.kind, InteractionCard::Kind::activeRequest);
      EXPECT_EQ(card.sessionId, "s1");
    }
    EXPECT_EQ(surface->shortcutTargetRequestId(), c.target);
    const auto top = surface->topVisibleRequestCard();
    EXPECT_EQ(top ? std::optional(top->id) : std::nullopt, c.top);
    if (top) EXPECT_TRUE(top->isShortcutTarget && !top->isCollapsed);
  }
}

TEST_F(ControlInteractionSurfaceTest, AskCardsComeOldestFirstAndLoseTheTargetWhenAllAreCollapsed) {
  const auto later = addAsk(2'000);
  const auto earlier = addAsk(1'000);
  auto cards = surface->orderedAskCards();
  EXPECT_EQ(ids(cards), (Ids{earlier, later}));
  EXPECT_EQ(targets(cards), Ids{earlier});
  EXPECT_EQ(cards[0].kind, InteractionCard::Kind::pluginAsk);
  EXPECT_FALSE(cards[0].sessionId);

  store->collapseInteraction(earlier);
  EXPECT_EQ(targets(surface->orderedAskCards()), Ids{later});
  EXPECT_TRUE(surface->askCard(earlier)->isCollapsed);
  EXPECT_TRUE(surface->askCard(later)->isShortcutTarget);

  store->collapseInteraction(later);
  EXPECT_TRUE(targets(surface->orderedAskCards()).empty());
  EXPECT_FALSE(surface->askCard(Uuid::random()));
}

TEST_F(ControlInteractionSurfaceTest, AnotherAppsAttentionHidesCardsButNotCounts) {
  const auto agent = addBash("claude-code");
  const auto app = addBash("pomodoro");
  const auto appAsk = addAsk(1'000, "pomodoro");
  const auto otherAsk = addAsk(1'001, "deploy");
  // A pending row without an open interaction counts only without a set.
  auto orphan = store->pending().front();
  orphan.id = Uuid::random();
  store->save(orphan);
  store->reload();

  focusApp("pomodoro");

  EXPECT_EQ(ids(surface->activeRequestCards()), Ids{app});
  EXPECT_EQ(ids(surface->orderedAskCards()), Ids{appAsk});
  EXPECT_FALSE(surface->askCard(otherAsk));
  EXPECT_EQ(surface->shortcutTargetRequestId(), app);
  EXPECT_EQ(surface->activeRequestNotificationCount(std::nullopt), 3);
  EXPECT_EQ(surface->activeRequestNotificationCount(std::set<std::string>{"claude-code"}), 1);
  EXPECT_EQ(surface->activeRequestNotificationCount(std::set<std::string>{"claude-code", "pomodoro"}), 2);
  EXPECT_EQ(surface->activeRequestSourceIds(), (std::set<std::string>{"claude-code", "pomodoro"}));
  EXPECT_NE(agent, app);
}

TEST_F(ControlInteractionSurfaceTest, OnlyShownPlainPermissionRequestsAreOfferedForAllowAll) {
  const auto shown = addBash();
  const auto hidden = addBash("other-app");
  auto plan = testing::bashRequest("p1");
  plan.toolName = "ExitPlanMode";
  addRequest(plan);
  auto question = testing::bashRequest("q1");
  question.toolName = "AskUserQuestion";
  question.toolInput = agents::AnyCodable::Map{
      {"questions", agents::AnyCodable::List{agents::AnyCodable::Map{{"question", "Which?"}}}}};
  addRequest(question);
  addRequest(testing::bashRequest("x1", "rm"), "claude-code", {});  // its channel takes no allow or deny
  const auto secondShown = addBash();
  addAsk(1'000);

  EXPECT_EQ(surface->shownPermissionRequestIds(), (Ids{shown, hidden, secondShown}));
  focusApp("claude-code");
  EXPECT_EQ(surface->shownPermissionRequestIds(), (Ids{shown, secondShown}));
}

TEST_F(ControlInteractionSurfaceTest, TheRoutersBulkDecisionAndDenyShortcutActOnWhatTheSurfaceShows) {
  const auto first = addBash();
  const auto hidden = addBash("other-app");
  auto plan = testing::bashRequest("p1");
  plan.toolName = "ExitPlanMode";
  const auto planId = addRequest(plan);
  const auto second = addBash();
  focusApp("claude-code");

  // The plan is the first open card shown: the shortcut target.
  store->collapseInteraction(first);
  router.dismissTopRequestFromOverlayOrDeny();
  EXPECT_EQ(transports[1]->sent, std::vector<std::string>{});
  EXPECT_EQ(transports[2]->sent, std::vector<std::string>{"deny"});
  EXPECT_FALSE(isPending(planId));

  // The collapsed card is shown; the other app's row is not.
  router.resolveAll(PermissionDecision::allow);
  EXPECT_EQ(transports[0]->sent, std::vector<std::string>{"allow"});
  EXPECT_EQ(transports[3]->sent, std::vector<std::string>{"allow"});
  EXPECT_TRUE(transports[1]->sent.empty());
  EXPECT_TRUE(isPending(hidden));
  EXPECT_FALSE(isPending(second));
}

TEST_F(ControlInteractionSurfaceTest, ARequestWithoutToolNameShowsUnknownAndNoBadge) {
  auto request = testing::bashRequest("t1");
  request.toolName.reset();
  addRequest(request);
  const auto card = surface->activeRequestCards().at(0);
  EXPECT_EQ(card.state.toolName, "Unknown");
  EXPECT_FALSE(card.content.accountBadge);
}

TEST_F(ControlInteractionSurfaceTest, RevisionsFollowVisibleContentAndTheInputs) {
  int observed = 0;
  const platform::ScopedConnection connection = surface->observe([&] { ++observed; });
  const auto animation = surface->animationRevision();

  addBash();
  EXPECT_EQ(surface->presentationRevision(), 1);
  EXPECT_EQ(observed, 1);
  EXPECT_GT(surface->animationRevision(), animation);

  const auto beforeAttention = surface->animationRevision();
  focusApp("pomodoro");
  EXPECT_EQ(surface->animationRevision(), beforeAttention + 1);

  // A surface that is gone no longer counts; the store's events go on.
  const std::weak_ptr<ControlInteractionSurface> weak = surface;
  surface.reset();
  EXPECT_TRUE(weak.expired());
  addBash();
}

TEST_F(ControlInteractionSurfaceTest, SurfaceDefinitionsAreFixed) {
  const auto& requests = ControlInteractionSurface::interactionSurfaceDefinition();
  EXPECT_EQ(requests.id(), "host.interaction-request");
  EXPECT_EQ(requests.archetype(), apps::TovixSurfaceArchetype::panel);
  EXPECT_EQ(requests.shortcutScope(), apps::TovixSurfaceShortcutScope::modal);
  EXPECT_EQ(requests.shortcuts().rawValue(), 0x30FCu);
  EXPECT_EQ(requests.keyboardPolicy(), apps::TovixSurfaceKeyboardPolicy::modal);
  EXPECT_EQ(requests.cardinality(), apps::TovixSurfaceCardinality::oneQueued());

  const auto& toasts = ControlInteractionSurface::toastSurfaceDefinition();
  EXPECT_EQ(toasts.id(), "host.toast");
  EXPECT_EQ(toasts.archetype(), apps::TovixSurfaceArchetype::notice);
  EXPECT_EQ(toasts.shortcutScope(), apps::TovixSurfaceShortcutScope::visible);
  EXPECT_EQ(toasts.shortcuts().rawValue(), 0x342Cu);
  EXPECT_EQ(toasts.keyboardPolicy(), apps::TovixSurfaceKeyboardPolicy::passive);
  EXPECT_EQ(toasts.cardinality(), apps::TovixSurfaceCardinality::stack(3));
}

}  // namespace
}  // namespace tovix::control
