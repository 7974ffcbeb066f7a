#include "control/surface/notification_control_composition.h"

#include <gtest/gtest.h>

#include "agents/claude_account_registry.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/surface/testing/action_router_fixture.h"

namespace tovix::control {
namespace {

using Phase = agents::AgentSession::Phase;

class NotificationControlCompositionTest : public testing::ActionRouterFixture {
 protected:
  const AgentStatsDisplayState& pill() { return control.agentStatsDisplayChannel().displayState(); }
  std::int64_t pillRevision() { return control.agentStatsDisplayChannel().revision(); }

  focus::ControlSessionSurface sessionSurface{sessions, claudeAccounts};
  NotificationControlComposition control{{.main = loop,
                                          .clock = loop.clock(),
                                          .store = store,
                                          .sessionReader = sessions,
                                          .sessionSurface = sessionSurface,
                                          .terminalFocusChannel = focusChannel,
                                          .notifications = notifications}};
};

TEST_F(NotificationControlCompositionTest, ThePillFollowsRequestsWithoutASessionAndIgnoresEqualStates) {
  EXPECT_EQ(pill(), AgentStatsDisplayState::empty());
  EXPECT_EQ(pillRevision(), 0);

  auto request = testing::bashRequest("t1");
  request.source = "claude-code";
  const auto transport = std::make_shared<testing::FakeResponseTransport>(
      ResponseCapabilities{ResponseCapability::permissionResponse});
  const auto id = add(request, transport);

  EXPECT_EQ(pill().stats.activeInteractionCount, 1);
  EXPECT_EQ(pill().sourceAppIds, std::set<std::string>{store->pending().front().sourceId});
  EXPECT_TRUE(pill().isVisible);
  const auto revision = pillRevision();
  control.syncAgentStats();
  EXPECT_EQ(pillRevision(), revision);

  control.interactionActionRouter().decide(id, PermissionDecision::allow);
  EXPECT_EQ(transport->sent, std::vector<std::string>{"allow"});
  EXPECT_EQ(pill(), AgentStatsDisplayState::empty());
}

TEST_F(NotificationControlCompositionTest, AnAccountChangeSyncsThePillOnTheNextTurn) {
  sessions.list = {{.id = "a", .agentSource = agents::AgentSource::claudeCode, .phase = Phase::running}};

  notifications.post(agents::ClaudeAccountRegistry::accountsChanged);
  EXPECT_EQ(pill().stats.activeSessionCount, 0);
  loop.runPending();

  EXPECT_EQ(pill().stats.activeSessionCount, 1);
  EXPECT_EQ(pill().stats.runningSessionCount, 1);
  EXPECT_TRUE(pill().isVisible);
}

TEST_F(NotificationControlCompositionTest, TheBulkDecisionReachesOnlyWhatTheSurfaceShows) {
  auto planned = testing::bashRequest("t1");
  planned.toolName = "ExitPlanMode";
  const auto plan = std::make_shared<testing::FakeResponseTransport>(
      ResponseCapabilities{ResponseCapability::permissionResponse});
  add(planned, plan);
  const auto bash = std::make_shared<testing::FakeResponseTransport>(
      ResponseCapabilities{ResponseCapability::permissionResponse});
  add(testing::bashRequest("t2", "make"), bash);

  control.interactionActionRouter().resolveAll(PermissionDecision::deny);

  EXPECT_EQ(bash->sent, std::vector<std::string>{"deny"});
  EXPECT_TRUE(plan->sent.empty()) << "a plan is approved on its own card";
}

}  // namespace
}  // namespace tovix::control
