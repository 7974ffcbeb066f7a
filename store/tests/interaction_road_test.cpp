#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/tests/app_road_fixture.h"
#include "account/app_database.h"
#include "doctor/connection_doctor.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/transport_interaction_response_handler.h"

namespace tovix::store {
namespace {

using control::PermissionDecision;
using control::ResolutionOutcome;

std::string permissionRequest(const std::string& sessionId, const std::string& command) {
  return R"({"hook_event_name":"PermissionRequest","session_id":")" + sessionId +
         R"(","tool_name":"Bash","tool_input":{"command":")" + command + R"("}})";
}

std::string decisionReply(const std::string& behavior) {
  return R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":")" + behavior +
         R"("}}})";
}

// The running application as it is once cards are on screen: the agents'
// requests become rows of the notification store on the per-user database,
// and the user answers through the action router.
class InteractionRoad : public AppRoadFixture {
 protected:
  InteractionRoad() : AppRoadFixture({.answersInteractions = true}) {}

  control::NotificationStore& store() { return runtime->notificationStore(); }
  control::InteractionActionRouter& router() { return runtime->control().interactionActionRouter(); }
  // Waits until `count` requests are open and gives the newest.
  platform::Uuid awaitOpenRequests(std::size_t count) {
    EXPECT_TRUE(pumpUntil([&] { return store().activeRequestDisplays().size() == count; }));
    return store().activeRequestDisplays().back().id;
  }
  std::optional<control::NotificationMessage> closedRow(const platform::Uuid& id) {
    for (const auto& row : store().history()) {
      if (row.id == id) return row;
    }
    return std::nullopt;
  }
};

TEST_F(InteractionRoad, TheUsersDecisionReachesTheAgentOnceAndClosesTheRow) {
  const struct {
    PermissionDecision decision;
    int exitCode;
    std::string behavior;
    ResolutionOutcome outcome;
  } cases[] = {{PermissionDecision::allow, 0, "allow", ResolutionOutcome::allowed},
               {PermissionDecision::deny, 0, "deny", ResolutionOutcome::denied}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behavior);
    auto agent = startHook("claude-code", permissionRequest("s-" + c.behavior, "make"));
    const auto id = awaitOpenRequests(1);
    ASSERT_EQ(store().pending().size(), 1u);
    EXPECT_EQ(store().pending()[0].resolution, ResolutionOutcome::pending);
    EXPECT_EQ(runtime->control().agentStatsDisplayChannel().displayState().stats.activeInteractionCount, 1);

    router().decide(id, c.decision);
    router().decide(id, PermissionDecision::allow);
    const auto result = agent->finish(loop);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes, decisionReply(c.behavior));
    EXPECT_EQ(closedRow(id).value().resolution, c.outcome);
    EXPECT_TRUE(store().pending().empty());
    EXPECT_EQ(runtime->control().agentStatsDisplayChannel().displayState().stats.activeInteractionCount, 0);
  }
  // Each request was counted as shown, and each answer by how it ended.
  EXPECT_EQ(standIns.analyticsSink.propertiesOf("desktop_permission_shown").size(), 2u);
  EXPECT_EQ(standIns.analyticsSink.propertiesOf("desktop_permission_approved").size(), 1u);
  EXPECT_EQ(standIns.analyticsSink.propertiesOf("desktop_permission_denied").size(), 1u);
}

TEST_F(InteractionRoad, ACodexRequestGoesBackToItsPromptAndStaysAsAPreview) {
  const auto result =
      hook("codex-cli", R"({"hook_event_name":"PermissionRequest","session_id":"c1","tool_name":"shell"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "") << "the empty 200 hands the prompt back";

  const auto id = awaitOpenRequests(1);
  EXPECT_TRUE(router().canOpenTerminal(id));
  EXPECT_TRUE(router().openTerminal(id));
  EXPECT_EQ(store().pending().size(), 1u) << "the card stays until the request ends";

  // The deny shortcut only puts the card away: Codex asks in its terminal.
  router().dismissTopRequestFromOverlayOrDeny();
  EXPECT_TRUE(store().pending().empty());
  EXPECT_EQ(closedRow(id).value().resolution, ResolutionOutcome::unknown);
}

TEST_F(InteractionRoad, AnAgentThatHangsUpEndsItsRowAsExpired) {
  auto agent = startHook("claude-code", permissionRequest("s1", "make"), /*timeoutSeconds=*/1);
  const auto id = awaitOpenRequests(1);
  agent->finish(loop);

  EXPECT_TRUE(pumpUntil([&] { return closedRow(id).has_value(); }));
  EXPECT_EQ(closedRow(id)->resolution, ResolutionOutcome::expired);
  EXPECT_TRUE(store().activeRequestDisplays().empty());
}

TEST_F(InteractionRoad, StoppingHandsAWaitingAgentBackToItsPromptAndRemovesThePortFiles) {
  auto agent = startHook("claude-code", permissionRequest("s1", "make"));
  awaitOpenRequests(1);
  const auto portFile = paths.tovixHome() / "port";
  ASSERT_TRUE(std::filesystem::exists(portFile));

  runtime->stop();
  const auto result = agent->finish(loop);
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "") << "no answer the user did not give";
  EXPECT_FALSE(std::filesystem::exists(portFile));
  EXPECT_EQ(runtime->server().lifecycleState(), server::LocalServer::LifecycleState::stopped);
}

TEST_F(InteractionRoad, ARepeatOfAnOpenRequestIsDeniedAndTheFirstStaysOpen) {
  auto first = startHook("claude-code", permissionRequest("s1", "make"));
  const auto id = awaitOpenRequests(1);

  const auto repeat = hook("claude-code", permissionRequest("s1", "make"));
  EXPECT_EQ(repeat.exitCode, 0) << "Claude Code reads the deny only on a clean exit";
  EXPECT_EQ(repeat.standardOutput.bytes, decisionReply("deny"));
  EXPECT_EQ(store().activeRequestDisplays().size(), 1u);

  router().decide(id, PermissionDecision::allow);
  EXPECT_EQ(first->finish(loop).standardOutput.bytes, decisionReply("allow"));
}

TEST_F(InteractionRoad, AllowAllAnswersTheShownCardsAndLeavesAHiddenRowPending) {
  auto first = startHook("claude-code", permissionRequest("s1", "make a"));
  awaitOpenRequests(1);
  auto second = startHook("claude-code", permissionRequest("s2", "make b"));
  awaitOpenRequests(2);
  // Another agent's request, hidden while Claude Code's app holds attention.
  auto request = control::testing::bashRequest("h1", "deploy");
  request.source = "hermes";
  auto hermes = std::make_shared<control::testing::FakeResponseTransport>(
      control::ResponseCapabilities{control::ResponseCapability::permissionResponse});
  const auto hidden = store()
                          .interactionChannel()
                          .add(request, hermes, std::make_shared<control::TransportInteractionResponseHandler>(hermes))
                          .value();
  const auto claudeApp = store().pending().front().sourceId;
  runtime->control().appControlStateChannel().set(
      {.appId = claudeApp, .attentionMode = control::AppAttentionMode::focused, .attentionPriority = 50});
  ASSERT_EQ(runtime->control().interactionSurface().activeRequestCards().size(), 2u);

  router().resolveAll(PermissionDecision::allow);

  EXPECT_EQ(first->finish(loop).standardOutput.bytes, decisionReply("allow"));
  EXPECT_EQ(second->finish(loop).standardOutput.bytes, decisionReply("allow"));
  EXPECT_TRUE(hermes->sent.empty());
  ASSERT_EQ(store().pending().size(), 1u);
  EXPECT_EQ(store().pending()[0].id, hidden);
}

}  // namespace
}  // namespace tovix::store

namespace tovix::store {
namespace {

// The user's database cannot be opened (a folder stands where its file
// goes): the run keeps its requests in memory, so an agent's request is
// still shown and answered, and the connection doctor says why.
class UnopenableDatabaseRoad : public AppRoadFixture {
 protected:
  UnopenableDatabaseRoad()
      : AppRoadFixture({.answersInteractions = true, .prepareHome = [](const std::filesystem::path& home) {
                          std::filesystem::create_directories(platform::Paths(home).appDataFolder() / kUserId /
                                                              account::AppDatabase::kFileName / "taken");
                        }}) {}
};

TEST_F(UnopenableDatabaseRoad, ARequestIsStillAnsweredAndTheDoctorTellsWhy) {
  auto agent = startHook("claude-code", permissionRequest("s-memory", "make"));
  auto& notices = runtime->notificationStore();
  ASSERT_TRUE(pumpUntil([&] { return notices.activeRequestDisplays().size() == 1; }));
  runtime->control().interactionActionRouter().decide(notices.activeRequestDisplays().back().id,
                                                     PermissionDecision::allow);
  const auto result = agent->finish(loop);
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, decisionReply("allow"));

  // The connection doctor is told why, for its database row.
  const auto doctor = runtime->newConnectionDoctor();
  const auto& problem = doctor->collaborators().notices.databaseProblem;
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(account::AppDatabase::kFileName), std::string::npos) << *problem;
}

}  // namespace
}  // namespace tovix::store
