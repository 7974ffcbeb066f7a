#include "agents/connectors/connector_registry.h"

#include <gtest/gtest.h>

#include "agents/connectors/testing/fake_hook_connector.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "platform/testing/captured_log.h"
#include "platform/manual_loop.h"
#include "platform/sleep.h"

namespace tovix::agents {
namespace {

using control::ConnectorInteraction;
using control::ResponseCapability;
using control::testing::FakeResponseTransport;
using testing::FakeHookConnector;

AgentEvent hookFrom(const std::string& source) {
  return AgentEvent({.hookEventName = "Stop", .sessionId = "s1", .source = source}, platform::Date{0});
}

std::string describe(const ConnectorRegistry::HookRoute& route) {
  if (const auto* routed = std::get_if<ConnectorRegistry::Routed>(&route)) return "routed " + routed->connectorId;
  if (const auto* inactive = std::get_if<ConnectorRegistry::Inactive>(&route))
    return "inactive " + inactive->connectorId;
  return "unrouted";
}

class ConnectorRegistryTest : public ::testing::Test {
 protected:
  ConnectorRegistryTest() {
    registry->registerConnector(first);
    registry->registerConnector(second);
  }

  ConnectorInteraction interactionWith(std::shared_ptr<FakeResponseTransport> transport) {
    const AgentEvent event({.hookEventName = "PermissionRequest", .sessionId = "s9", .source = "a"}, platform::Date{0});
    return {"first", control::InteractionRequest::fromAgentEvent(event), std::move(transport)};
  }
  void emitInteraction(ConnectorInteraction interaction) {
    platform::spawn(loop, first->onInteraction(std::move(interaction)));
    loop.runPending();
  }
  const doctor::HookDiagnostics::Entry& lastEntry() const { return diagnostics.entries().front(); }

  platform::ManualLoop loop;
  doctor::HookDiagnostics diagnostics;
  std::shared_ptr<ConnectorRegistry> registry =
      ConnectorRegistry::create({.main = loop, .clock = loop.clock(), .diagnostics = diagnostics});
  std::shared_ptr<FakeHookConnector> first =
      std::make_shared<FakeHookConnector>("first", std::vector<std::string>{"a", "shared"});
  std::shared_ptr<FakeHookConnector> second =
      std::make_shared<FakeHookConnector>("second", std::vector<std::string>{"b", "shared"});
};

TEST_F(ConnectorRegistryTest, RoutesToTheFirstActiveAcceptingConnector) {
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("shared"))), "inactive first");
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("nobody"))), "unrouted");
  registry->acquire("second", "app");
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("shared"))), "routed second") << "active wins over earlier inactive";
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("a"))), "inactive first");
  registry->acquire("first", "app");
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("shared"))), "routed first");
}

TEST_F(ConnectorRegistryTest, TheFirstDemandStartsAndTheLastReleaseStops) {
  auto lease1 = registry->acquire("first", "one");
  auto lease2 = registry->acquire("first", "two");
  ASSERT_TRUE(lease1 && lease2);
  EXPECT_EQ(first->starts, 1);
  registry->release(*lease1);
  EXPECT_EQ(first->stops, 0);
  registry->release(*lease2);
  registry->release(*lease2);
  EXPECT_EQ(first->stops, 1);
  platform::testing::CapturedLog log;
  EXPECT_FALSE(registry->acquire("missing", "one"));
  EXPECT_TRUE(log.contains("[ConnectorRegistry] ignored demand for unknown connector 'missing' owner='one'"));
}

TEST_F(ConnectorRegistryTest, AFailedStartWaitsForARetry) {
  first->failStart = true;
  platform::testing::CapturedLog log;
  auto lease = registry->acquire("first", "one");
  ASSERT_TRUE(lease);
  EXPECT_FALSE(registry->isActive("first"));
  EXPECT_TRUE(log.contains("connector 'first' failed to start for owner demand: cannot start"));

  registry->retryInactiveDemandedConnectors();
  EXPECT_TRUE(log.contains("connector 'first' retry failed: cannot start"));
  first->failStart = false;
  registry->retryInactiveDemandedConnectors();
  EXPECT_TRUE(registry->isActive("first"));
  EXPECT_EQ(second->starts, 0) << "an undemanded connector is not retried";

  registry->release(*lease);
  EXPECT_EQ(first->stops, 1);
}

TEST_F(ConnectorRegistryTest, AReleaseBeforeTheRetryNeverStops) {
  first->failStart = true;
  registry->release(*registry->acquire("first", "one"));
  EXPECT_EQ(first->stops, 0);
  first->failStart = false;
  registry->retryInactiveDemandedConnectors();
  EXPECT_EQ(first->starts, 1);
}

TEST_F(ConnectorRegistryTest, ADemandedConnectorCannotBeReplaced) {
  registry->acquire("first", "one");
  auto replacement = std::make_shared<FakeHookConnector>("first", std::vector<std::string>{"z"});
  registry->registerConnector(replacement);
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("a"))), "routed first");
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("z"))), "unrouted");
  EXPECT_FALSE(replacement->onEvent) << "a rejected connector gets no fan-out";

  auto idleReplacement = std::make_shared<FakeHookConnector>("second", std::vector<std::string>{"z"});
  registry->registerConnector(idleReplacement);
  EXPECT_EQ(describe(registry->hookRoute(hookFrom("z"))), "inactive second") << "an idle one is replaced in place";
}

TEST_F(ConnectorRegistryTest, StopAllStopsActiveConnectorsLastFirstAndKeepsSubscribers) {
  std::vector<std::string> stopped;
  auto third = std::make_shared<FakeHookConnector>("third", std::vector<std::string>{});
  registry->registerConnector(third);
  registry->acquire("first", "app");
  registry->acquire("third", "app");
  EXPECT_TRUE(registry->hasActiveLocalHookConnector());
  int delivered = 0;
  registry->subscribe("first", [&](const AgentEvent&) { ++delivered; }, nullptr);

  registry->stopAll();
  EXPECT_EQ(first->stops, 1);
  EXPECT_EQ(third->stops, 1);
  EXPECT_EQ(second->stops, 0);
  EXPECT_FALSE(registry->hasActiveLocalHookConnector());
  registry->retryInactiveDemandedConnectors();
  EXPECT_EQ(first->starts, 1) << "demands are forgotten";
  first->onEvent(hookFrom("a"));
  EXPECT_EQ(delivered, 1);
}

TEST_F(ConnectorRegistryTest, EventsReachEverySubscriberWithAnEventHandler) {
  std::vector<std::string> calls;
  const auto early = registry->subscribe("late", [&](const AgentEvent&) { calls.push_back("late"); }, nullptr);
  const auto one = registry->subscribe("first", [&](const AgentEvent&) { calls.push_back("one"); }, nullptr);
  const auto two =
      registry->subscribe("first", nullptr, [](ConnectorInteraction) -> platform::Task<void> { co_return; });

  first->onEvent(hookFrom("a"));
  EXPECT_EQ(calls, std::vector<std::string>{"one"});
  EXPECT_EQ(lastEntry(), (doctor::HookDiagnostics::Entry{.receivedAt = loop.clock().now(),
                                                          .stage = "connector_fanout",
                                                          .hookEventName = "Stop",
                                                          .source = "a",
                                                          .assistantClientKind = "unknown",
                                                          .sessionId = "s1",
                                                          .connectorId = "first",
                                                          .status = "delivered_to_subscribers",
                                                          .detail = "subscriber_count=2"}));

  auto late = std::make_shared<FakeHookConnector>("late", std::vector<std::string>{});
  registry->registerConnector(late);
  late->onEvent(hookFrom("a"));
  EXPECT_EQ(calls.back(), "late") << "a subscription may come before its connector";

  registry->unsubscribe(one);
  registry->unsubscribe(two);
  registry->unsubscribe(two);
  first->onEvent(hookFrom("a"));
  EXPECT_EQ(lastEntry().status, "no_subscribers");
  EXPECT_EQ(lastEntry().detail, "subscriber_count=0");
  (void)early;
}

TEST_F(ConnectorRegistryTest, InteractionsAreAwaitedBySubscribersInOrder) {
  std::vector<std::string> calls;
  registry->subscribe("first", [](const AgentEvent&) {}, nullptr);
  registry->subscribe("first", nullptr, [&](ConnectorInteraction interaction) -> platform::Task<void> {
    calls.push_back("one " + interaction.request.sessionId.value_or(""));
    co_await platform::sleep(loop, 1);
    calls.push_back("one done");
  });
  registry->subscribe("first", nullptr, [&](ConnectorInteraction) -> platform::Task<void> {
    calls.push_back("two");
    co_return;
  });

  auto transport =
      std::make_shared<FakeResponseTransport>(control::ResponseCapabilities{ResponseCapability::permissionResponse});
  emitInteraction(interactionWith(transport));
  EXPECT_EQ(calls, std::vector<std::string>{"one s9"});
  loop.advance(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"one s9", "one done", "two"}));
  EXPECT_EQ(lastEntry().stage, "connector_interaction_fanout");
  EXPECT_EQ(lastEntry().sessionId, "s9");
  EXPECT_FALSE(lastEntry().hookEventName || lastEntry().assistantClientKind);
  EXPECT_EQ(lastEntry().detail, "subscriber_count=2");
  EXPECT_TRUE(transport->sent.empty());
}

TEST_F(ConnectorRegistryTest, AnUnclaimedInteractionClosesItsTransport) {
  struct Case {
    control::ResponseCapabilities capabilities;
    std::string sent;
  };
  const Case cases[] = {
      {{ResponseCapability::openTerminal}, "native-prompt"},
      {{ResponseCapability::openTerminal, ResponseCapability::permissionResponse}, "cancel"},
      {{ResponseCapability::permissionResponse}, "cancel"},
  };
  for (const auto& c : cases) {
    platform::testing::CapturedLog log;
    auto transport = std::make_shared<FakeResponseTransport>(c.capabilities);
    emitInteraction(interactionWith(transport));
    EXPECT_EQ(transport->sent, std::vector<std::string>{c.sent});
    EXPECT_EQ(lastEntry().status, "no_subscribers");
    EXPECT_TRUE(
        log.contains("[ConnectorRegistry] connector 'first' produced an unclaimed interaction; closing transport"));
  }
}

TEST_F(ConnectorRegistryTest, FanOutsDoNothingOnceTheRegistryIsGone) {
  int delivered = 0;
  registry->subscribe("first", [&](const AgentEvent&) { ++delivered; }, nullptr);
  registry.reset();
  first->onEvent(hookFrom("a"));
  auto transport = std::make_shared<FakeResponseTransport>(control::ResponseCapabilities{});
  emitInteraction(interactionWith(transport));
  EXPECT_EQ(delivered, 0);
  EXPECT_TRUE(transport->sent.empty());
  EXPECT_TRUE(diagnostics.entries().empty());
}

}  // namespace
}  // namespace tovix::agents
