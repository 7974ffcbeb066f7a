#include "server/local_hook_router.h"

#include <gtest/gtest.h>

#include "agents/connectors/testing/fake_hook_connector.h"
#include "control/transport/hook_connection_transport.h"
#include "server/testing/server_fixture.h"

namespace tovix::server {
namespace {

using agents::testing::FakeHookConnector;

const std::string kHandBack = control::HookConnectionTransport::nativePromptReply();

class LocalHookRouterTest : public ::testing::Test {
 protected:
  LocalHookRouterTest() {
    registry->registerConnector(claude);
    router->wire();
  }

  std::shared_ptr<platform::testing::FakeHeldConnection> post(const std::string& body) {
    auto connection = f.request(f.hookRequest(body));
    f.loop.runPending();
    return connection;
  }
  std::vector<std::string> diagnosticsLine() const {
    std::vector<std::string> line;
    for (const auto& entry : f.hookDiagnostics.entries())
      line.push_back(entry.stage + ":" + entry.status + ":" + entry.connectorId.value_or("-") + ":" +
                     entry.detail.value_or("-"));
    return line;
  }

  testing::ServerFixture f;
  std::shared_ptr<agents::ConnectorRegistry> registry = agents::ConnectorRegistry::create(
      {.main = f.loop, .clock = f.loop.clock(), .diagnostics = f.hookDiagnostics});
  std::shared_ptr<FakeHookConnector> claude =
      std::make_shared<FakeHookConnector>("claude-code-hooks", std::vector<std::string>{"claude-code"});
  std::shared_ptr<LocalHookRouter> router = LocalHookRouter::create(
      *f.server, *registry, {.main = f.loop, .diagnostics = f.hookDiagnostics, .analytics = f.analytics,
                            .clock = f.loop.clock()});
};

TEST_F(LocalHookRouterTest, RoutedEventsReachTheirConnectorAndAreCountedOncePerSessionWindow) {
  registry->acquire("claude-code-hooks", "test");
  const auto body = R"({"hook_event_name":"Stop","session_id":"s1","source":"claude-code"})";
  post(body);
  EXPECT_EQ(claude->events, std::vector<std::string>{"Stop"});
  EXPECT_EQ(diagnosticsLine(), (std::vector<std::string>{"hook_router:routed:claude-code-hooks:-",
                                                         "local_server_decode:decoded:-:-"}));
  post(body);
  auto events = f.analyticsSink.eventNames();
  EXPECT_EQ(std::count(events.begin(), events.end(), "desktop_agent_event"), 1) << "one per session per 300 s";
  f.loop.advance(300);
  post(body);
  events = f.analyticsSink.eventNames();
  EXPECT_EQ(std::count(events.begin(), events.end(), "desktop_agent_event"), 2);
}

TEST_F(LocalHookRouterTest, EventsNobodyTakesAreDroppedWithTheirReason) {
  post(R"({"hook_event_name":"Stop","source":"claude-code"})");
  post(R"({"hook_event_name":"Stop","source":"mystery"})");
  EXPECT_TRUE(claude->events.empty());
  EXPECT_EQ(diagnosticsLine()[0], "hook_router:dropped_unknown:-:-");
  EXPECT_EQ(diagnosticsLine()[2], "hook_router:ignored_inactive:claude-code-hooks:-");
  EXPECT_TRUE(f.analyticsSink.eventNames().empty());
}

TEST_F(LocalHookRouterTest, PermissionRequestsGoToTheirConnectorWithTheHeldConnection) {
  registry->acquire("claude-code-hooks", "test");
  auto connection = post(R"({"hook_event_name":"PermissionRequest","source":"claude-code"})");
  ASSERT_EQ(claude->held.size(), 1u);
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_EQ(diagnosticsLine()[0], "hook_router:routed:claude-code-hooks:permission_request");
  claude->held[0]->sendFinal("decided");
  EXPECT_EQ(connection->written(), "decided");
}

TEST_F(LocalHookRouterTest, UntakenPermissionRequestsGoBackToTheAgentsOwnPrompt) {
  EXPECT_EQ(post(R"({"hook_event_name":"PermissionRequest","source":"claude-code"})")->written(), kHandBack);
  EXPECT_EQ(diagnosticsLine()[0], "hook_router:ignored_inactive:claude-code-hooks:permission_request");
  EXPECT_EQ(post(R"({"hook_event_name":"PermissionRequest"})")->written(), kHandBack)
      << "no source counts as Claude Code";
  EXPECT_EQ(post(R"({"hook_event_name":"PermissionRequest","source":"codex-cli"})")->written(), kHandBack);
  EXPECT_EQ(diagnosticsLine()[0], "hook_router:dropped_unknown:-:permission_request");
  EXPECT_EQ(post(R"({"hook_event_name":"PermissionRequest","source":"whatever"})")->written(), kHandBack);
}

TEST_F(LocalHookRouterTest, NothingIsRoutedOnceTheRouterIsGone) {
  registry->acquire("claude-code-hooks", "test");
  router.reset();
  post(R"({"hook_event_name":"Stop","source":"claude-code"})");
  EXPECT_TRUE(claude->events.empty());
}

}  // namespace
}  // namespace tovix::server
