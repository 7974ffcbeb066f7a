#include "agents/connector_registry.h"

#include <gtest/gtest.h>

#include "agents/testing/fake_hook_connector.h"
#include "platform/clock.h"

namespace tovix::agents {
namespace {

using testing::FakeHookConnector;

AgentEvent hookFrom(const std::string& source) {
  return AgentEvent({.hookEventName = "Stop", .source = source}, platform::Date{0});
}

std::string describe(const ConnectorRegistry::HookRoute& route) {
  if (const auto* routed = std::get_if<ConnectorRegistry::Routed>(&route)) return "routed " + routed->connectorId;
  if (const auto* inactive = std::get_if<ConnectorRegistry::Inactive>(&route)) return "inactive " + inactive->connectorId;
  return "unrouted";
}

class ConnectorRegistryTest : public ::testing::Test {
 protected:
  ConnectorRegistryTest() {
    registry.registerConnector(first);
    registry.registerConnector(second);
  }
  ConnectorRegistry registry;
  std::shared_ptr<FakeHookConnector> first = std::make_shared<FakeHookConnector>("first", std::vector<std::string>{"a", "shared"});
  std::shared_ptr<FakeHookConnector> second = std::make_shared<FakeHookConnector>("second", std::vector<std::string>{"b", "shared"});
};

TEST_F(ConnectorRegistryTest, RoutesToTheFirstActiveAcceptingConnector) {
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("shared"))), "inactive first");
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("nobody"))), "unrouted");
  registry.acquire("second", "app");
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("shared"))), "routed second") << "active wins over earlier inactive";
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("a"))), "inactive first");
  registry.acquire("first", "app");
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("shared"))), "routed first");
}

TEST_F(ConnectorRegistryTest, TheFirstDemandStartsAndTheLastReleaseStops) {
  auto lease1 = registry.acquire("first", "one");
  auto lease2 = registry.acquire("first", "two");
  ASSERT_TRUE(lease1 && lease2);
  EXPECT_EQ(first->starts, 1);
  registry.release(*lease1);
  EXPECT_EQ(first->stops, 0);
  registry.release(*lease2);
  registry.release(*lease2);
  EXPECT_EQ(first->stops, 1);
  EXPECT_FALSE(registry.acquire("missing", "one"));
}

TEST_F(ConnectorRegistryTest, AFailedStartStillLeasesAndIsNeverStopped) {
  first->failStart = true;
  auto lease = registry.acquire("first", "one");
  ASSERT_TRUE(lease);
  EXPECT_FALSE(registry.isActive("first"));
  registry.release(*lease);
  EXPECT_EQ(first->stops, 0);
}

TEST_F(ConnectorRegistryTest, ADemandedConnectorCannotBeReplaced) {
  registry.acquire("first", "one");
  auto replacement = std::make_shared<FakeHookConnector>("first", std::vector<std::string>{"z"});
  registry.registerConnector(replacement);
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("a"))), "routed first");
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("z"))), "unrouted");

  auto idleReplacement = std::make_shared<FakeHookConnector>("second", std::vector<std::string>{"z"});
  registry.registerConnector(idleReplacement);
  EXPECT_EQ(describe(registry.hookRoute(hookFrom("z"))), "inactive second") << "an idle one is replaced in place";
}

}  // namespace
}  // namespace tovix::agents
