#include "control/surface/interaction_action_router.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/surface/testing/action_router_fixture.h"

namespace tovix::control {
namespace {

using platform::Uuid;
using testing::bashRequest;
using testing::FakeResponseTransport;
using Sent = std::vector<std::string>;

// A plugin's channel that records the choice as "<label>|<text>".
class AskTransport final : public ResponseTransport {
 public:
  const ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override { return true; }
  bool sendDecision(PermissionDecision) override { return false; }
  bool sendAllowWithUpdatedInput(const nlohmann::json&) override { return false; }
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override { return false; }
  bool sendChoice(const std::optional<std::string>& label, const std::optional<std::string>& text) override {
    sent.push_back(label.value_or("-") + "|" + text.value_or("-"));
    return true;
  }
  void cancel() override { sent.push_back("cancel"); }
  void onRemoteClose(std::function<void()>) override {}
  Sent sent;

 private:
  ResponseCapabilities capabilities_{ResponseCapability::namedChoice};
};

// A terminal-only channel that cannot hand the question back itself.
class TerminalOnlyTransport final : public ResponseTransport {
 public:
  const ResponseCapabilities& capabilities() const override { return capabilities_; }
  bool isAlive() const override { return alive; }
  bool sendDecision(PermissionDecision) override { return false; }
  bool sendAllowWithUpdatedInput(const nlohmann::json&) override { return false; }
  bool sendAllowWithUpdatedPermissions(const nlohmann::json&) override { return false; }
  void cancel() override { alive = false; }
  void onRemoteClose(std::function<void()>) override {}
  bool alive = true;

 private:
  ResponseCapabilities capabilities_{ResponseCapability::openTerminal};
};

class ShownRequests final : public ShownRequestReading {
 public:
  std::vector<Uuid> shownPermissionRequestIds() const override { return shown; }
  std::optional<Uuid> shortcutTargetRequestId() const override { return target; }
  std::vector<Uuid> shown;
  std::optional<Uuid> target;
};

class InteractionActionRouterTest : public testing::ActionRouterFixture {
 protected:
  InteractionActionRouterTest() { router.setShownRequests(shown); }

  std::pair<Uuid, std::shared_ptr<FakeResponseTransport>> addPermission(std::string toolUseId,
                                                                        std::string source = "claude") {
    auto transport =
        std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::permissionResponse});
    auto request = bashRequest(toolUseId, "ls " + toolUseId);
    request.source = std::move(source);
    return {add(std::move(request), transport), transport};
  }
  std::pair<Uuid, std::shared_ptr<AskTransport>> addAsk() {
    const auto id = Uuid::random();
    auto transport = std::make_shared<AskTransport>();
    const NotificationMessage row{.id = id, .kind = NotificationKind::request, .title = "ask", .isActive = true};
    store->activeInteractions().insertAsk(
        {.id = id,
         .pluginId = "deploy",
         .transport = transport,
         .receivedAt = 1,
         .payload = {.pluginId = "deploy", .title = "Ship it?", .options = {{"Yes"}, {"Deny"}, {"Caf\u00e9"}}},
         .message = row});
    store->save(row);
    store->reload();
    return {id, transport};
  }
  ResolutionOutcome outcome(const Uuid& id) { return storedRow(id).value().resolution; }
  std::shared_ptr<ShownRequests> shown = std::make_shared<ShownRequests>();
};

TEST_F(InteractionActionRouterTest, DecisionsEndTheInteractionThroughTheResolutionChannel) {
  const auto [allowed, allowTransport] = addPermission("t1");
  const auto [denied, denyTransport] = addPermission("t2");

  router.decide(allowed, PermissionDecision::allow);
  router.decide(denied, PermissionDecision::deny);
  router.decide(Uuid::random(), PermissionDecision::allow);

  EXPECT_EQ(allowTransport->sent, Sent{"allow"});
  EXPECT_EQ(denyTransport->sent, Sent{"deny"});
  EXPECT_EQ(outcome(allowed), ResolutionOutcome::allowed);
  EXPECT_EQ(outcome(denied), ResolutionOutcome::denied);
  EXPECT_TRUE(store->pending().empty());
  EXPECT_EQ(store->activeInteractions().count(), 0u);
}

TEST_F(InteractionActionRouterTest, AskAnswersBecomeALabelOnlyWhenTheyEqualOne) {
  struct Case {
    std::string answer;
    std::string sent;
    ResolutionOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"Deny", "Deny|-", ResolutionOutcome::denied},
      {"deny", "-|deny", ResolutionOutcome::allowed},
      {"Yes ", "-|Yes ", ResolutionOutcome::allowed},
      // The same text in decomposed form.
      {"Cafe\u0301", "Caf\u00e9|-", ResolutionOutcome::allowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const auto [id, transport] = addAsk();
    router.submitAskAnswer(id, c.answer);
    EXPECT_EQ(transport->sent, Sent{c.sent});
    EXPECT_FALSE(store->activeAskExecution(id));
    const auto row = storedRow(id).value();
    EXPECT_EQ(row.resolution, c.outcome);
    EXPECT_TRUE(row.isRead);
    EXPECT_FALSE(row.isActive);
  }
}

TEST_F(InteractionActionRouterTest, ACancelledAskClosesAsUnknownWithoutAWordToThePlugin) {
  const auto [id, transport] = addAsk();
  std::vector<std::string> events;
  store->interactionLifecycleEvents().addActiveRequestsChangedHandler([&] { events.push_back("requests"); });
  store->interactionLifecycleEvents().addResolvedHandler(
      [&](const InteractionResolution&, ResolutionOutcome) { events.push_back("resolved"); });

  router.cancelAsk(id);
  router.cancelAsk(id);
  router.submitAskAnswer(id, "Yes");

  EXPECT_TRUE(transport->sent.empty());
  EXPECT_EQ(outcome(id), ResolutionOutcome::unknown);
  EXPECT_TRUE(storedRow(id)->isRead);
  EXPECT_EQ(events, Sent{"requests"});
}

TEST_F(InteractionActionRouterTest, AllowAllAnswersOnlyTheShownPermissionRequests) {
  const auto [first, firstTransport] = addPermission("t1");
  const auto [hidden, hiddenTransport] = addPermission("t2");
  const auto [third, thirdTransport] = addPermission("t3");
  const auto [ask, askTransport] = addAsk();
  shown->shown = {first, third};

  router.resolveAll(PermissionDecision::allow);

  EXPECT_EQ(firstTransport->sent, Sent{"allow"});
  EXPECT_EQ(thirdTransport->sent, Sent{"allow"});
  EXPECT_TRUE(hiddenTransport->sent.empty());
  EXPECT_TRUE(askTransport->sent.empty());
  EXPECT_TRUE(isPending(hidden));
  EXPECT_TRUE(isPending(ask));
}

TEST_F(InteractionActionRouterTest, WithoutShownCardsTheBulkDecisionAndTheDenyShortcutDoNothing) {
  const auto [id, transport] = addPermission("t1");
  router.setShownRequests({});

  router.resolveAll(PermissionDecision::allow);
  router.dismissTopRequestFromOverlayOrDeny();

  EXPECT_TRUE(transport->sent.empty());
  EXPECT_TRUE(isPending(id));
}

TEST_F(InteractionActionRouterTest, TheDenyShortcutActsOnTheShortcutTargetOnly) {
  const auto [first, firstTransport] = addPermission("t1");
  const auto [target, targetTransport] = addPermission("t2");
  shown->target = target;

  router.dismissTopRequestFromOverlayOrDeny();

  EXPECT_TRUE(firstTransport->sent.empty());
  EXPECT_EQ(targetTransport->sent, Sent{"deny"});
  EXPECT_EQ(outcome(target), ResolutionOutcome::denied);
  EXPECT_TRUE(isPending(first));
}

TEST_F(InteractionActionRouterTest, TheDenyShortcutPutsAwayATerminalOnlyRequestAndElseWithdrawsTheOldestAsk) {
  auto terminalOnly = std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::openTerminal});
  const auto codex = add(bashRequest("t1", "a"), terminalOnly);
  shown->target = codex;

  router.dismissTopRequestFromOverlayOrDeny();
  EXPECT_FALSE(isPending(codex));
  EXPECT_EQ(outcome(codex), ResolutionOutcome::unknown);
  EXPECT_EQ(terminalOnly->sent, Sent{"cancel"});

  shown->target.reset();
  const auto [ask, askTransport] = addAsk();
  router.dismissTopRequestFromOverlayOrDeny();
  EXPECT_FALSE(isPending(ask));
  EXPECT_TRUE(askTransport->sent.empty());
  router.dismissTopRequestFromOverlayOrDeny();
}

TEST_F(InteractionActionRouterTest, OnlyTerminalOnlyRequestsOpenTheTerminal) {
  const auto [claude, claudeTransport] = addPermission("t1");
  auto releasing = std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::openTerminal});
  auto codexRequest = bashRequest("t2", "b");
  codexRequest.source = "codex";
  codexRequest.terminalPid = 80;
  codexRequest.projectDir = "/work";
  const auto codex = add(codexRequest, releasing);
  auto plain = std::make_shared<TerminalOnlyTransport>();
  const auto fallback = add(bashRequest("t3", "c"), plain);

  EXPECT_FALSE(router.canOpenTerminal(claude));
  EXPECT_FALSE(router.perform({InteractionAction::OpenTerminal{claude}}));
  EXPECT_FALSE(router.canOpenTerminal(Uuid::random()));
  EXPECT_TRUE(router.canOpenTerminal(codex));
  EXPECT_TRUE(router.canOpenTerminal(fallback));

  EXPECT_TRUE(router.perform({InteractionAction::OpenTerminal{codex}}));
  EXPECT_TRUE(router.openTerminal(fallback));
  focusQueue.runPending();

  EXPECT_TRUE(claudeTransport->sent.empty());
  // Handed back to its own prompt, not cancelled; the plain channel is given up.
  EXPECT_EQ(releasing->sent, Sent{"native-prompt"});
  EXPECT_FALSE(plain->alive);
  EXPECT_EQ(focused, (Sent{"terminal 80 /work", "terminal - -"}));
  EXPECT_TRUE(isPending(codex));
  EXPECT_EQ(router.requestAgent(codex), agents::AgentSource::codex);
  EXPECT_FALSE(router.requestAgent(Uuid::random()));
}

TEST_F(InteractionActionRouterTest, FocusingARequestPrefersItsSessionsFolderAndTheCodexBridge) {
  sessions.list = {{.id = "s1", .projectDir = "/from-session"}};
  auto request = bashRequest("t1");
  request.terminalPid = 80;
  const auto withTerminal = add(request, std::make_shared<FakeResponseTransport>(
                                             ResponseCapabilities{ResponseCapability::permissionResponse}));
  request = bashRequest("t2");
  request.projectDir = "/own";
  request.sessionId = "elsewhere";
  const auto withoutTerminal = add(request, std::make_shared<FakeResponseTransport>(
                                                ResponseCapabilities{ResponseCapability::permissionResponse}));

  std::vector<InteractionActionRouter::FocusResult> results;
  const auto record = [&](InteractionActionRouter::FocusResult result) { results.push_back(result); };
  router.focusRequest(store->activeInteractionExecution(withTerminal).value(), record);
  router.focusRequest(store->activeInteractionExecution(withoutTerminal).value(), record);
  focusQueue.runPending();
  loop.runPending();

  EXPECT_EQ(focused, (Sent{"terminal 80 /from-session", "bridge /own"}));
  EXPECT_EQ(results, (std::vector{InteractionActionRouter::FocusResult::terminal,
                                  InteractionActionRouter::FocusResult::codexBridge}));
}

TEST_F(InteractionActionRouterTest, CollapseAndExpandMarkTheCardWhetherOrNotItIsOpen) {
  const auto gone = Uuid::random();
  router.collapse(gone);
  EXPECT_EQ(store->collapsed(), std::set<Uuid>{gone});
  router.expand(gone);
  EXPECT_TRUE(store->collapsed().empty());
}

}  // namespace
}  // namespace tovix::control
