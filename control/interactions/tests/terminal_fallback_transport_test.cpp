#include "control/interactions/terminal_fallback_transport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/manual_loop.h"

namespace tovix::control {
namespace {

class TerminalFallbackTransportTest : public ::testing::Test {
 protected:
  platform::ManualLoop loop;
  int opened = 0;
  TerminalFallbackTransport transport{300, loop.clock(), loop, [this] { ++opened; }};
};

TEST_F(TerminalFallbackTransportTest, LivesUntilItsLifetimeEnds) {
  EXPECT_EQ(transport.capabilities(), ResponseCapabilities{ResponseCapability::openTerminal});
  EXPECT_TRUE(transport.usesNativePromptHandoff());
  loop.advance(299.9);
  EXPECT_TRUE(transport.isAlive());
  loop.advance(0.1);
  EXPECT_FALSE(transport.isAlive()) << "dead at its expiry";
}

TEST_F(TerminalFallbackTransportTest, EveryAnswerOpensTheTerminalLater) {
  EXPECT_TRUE(transport.sendDecision(PermissionDecision::deny));
  EXPECT_TRUE(transport.sendChoice(std::string("DENY"), std::nullopt));
  EXPECT_TRUE(transport.sendChoice(std::nullopt, std::nullopt));
  EXPECT_TRUE(transport.sendAllowWithUpdatedInput(nlohmann::json::object()));
  EXPECT_TRUE(transport.sendAllowWithUpdatedPermissions(nlohmann::json::array()));
  EXPECT_EQ(opened, 0) << "never inside the call";
  loop.runPending();
  EXPECT_EQ(opened, 5);
  EXPECT_TRUE(transport.isAlive()) << "answering does not end it";
}

TEST_F(TerminalFallbackTransportTest, CancellingRunsTheCloseHandlersOnce) {
  std::vector<std::string> ran;
  transport.onRemoteClose([&] { ran.push_back("a"); });
  transport.onRemoteClose([&] { ran.push_back("b"); });
  transport.cancel();
  transport.cancel();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(transport.isAlive());
  transport.onRemoteClose([&] { ran.push_back("late"); });
  EXPECT_EQ(ran.back(), "late") << "runs at once after cancel";
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace tovix::control
