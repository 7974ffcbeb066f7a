#include "control/interactions/active_interaction_registry.h"

#include <gtest/gtest.h>

#include "control/interactions/active_interaction_liveness_monitor.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "platform/manual_loop.h"

namespace tovix::control {
namespace {

using agents::AnyCodable;
using testing::FakeResponseTransport;

InteractionRequest bash(std::optional<std::string> toolUseId, std::optional<std::string> command = std::nullopt) {
  InteractionRequest request{.id = platform::Uuid::random(),
                             .sessionId = "s1",
                             .toolName = "Bash",
                             .toolUseId = std::move(toolUseId),
                             .assistantDisplayName = "Claude Code"};
  if (command) request.toolInput = AnyCodable::Map{{"command", AnyCodable(*command)}};
  return request;
}

TEST(ActiveInteractionRegistry, HandsOutAnnouncedToolUseIdsOnce) {
  ActiveInteractionRegistry registry;
  registry.cachePreToolUse("s1", std::nullopt, "Bash", "t1", "make test");
  EXPECT_FALSE(registry.takeCachedToolUseId(bash("own"))) << "a request with its own id takes nothing";
  EXPECT_EQ(registry.takeCachedToolUseId(bash(std::nullopt, "make test")), "t1");
  EXPECT_EQ(registry.takeCachedToolUseId(bash(std::nullopt)), "t1") << "the entry without a command stays";
  EXPECT_FALSE(registry.takeCachedToolUseId(bash(std::nullopt, "make test")));

  auto noSession = bash(std::nullopt);
  noSession.sessionId.reset();
  registry.cachePreToolUse("s1", std::nullopt, "Bash", "t2", std::nullopt);
  EXPECT_FALSE(registry.takeCachedToolUseId(noSession));
  auto subagent = bash(std::nullopt);
  subagent.agentId = "sub";
  EXPECT_FALSE(registry.takeCachedToolUseId(subagent)) << "keyed by agent too";
}

TEST(ActiveInteractionRegistry, TheToolUseCacheIsBounded) {
  ActiveInteractionRegistry registry;
  registry.cachePreToolUse("s1", std::nullopt, "Bash", "first", std::nullopt);
  for (int i = 1; i < 256; ++i)
    registry.cachePreToolUse("s" + std::to_string(i + 1), std::nullopt, "Bash", "x", std::nullopt);
  registry.cachePreToolUse("s0", std::nullopt, "Bash", "last", std::nullopt);
  EXPECT_FALSE(registry.takeCachedToolUseId(bash(std::nullopt))) << "emptied before storing";
  auto last = bash(std::nullopt);
  last.sessionId = "s0";
  EXPECT_EQ(registry.takeCachedToolUseId(last), "last");
}

TEST(ActiveInteractionRegistry, TombstonesLastThreeSeconds) {
  ActiveInteractionRegistry registry;
  for (const auto& [age, expected] : {std::pair{2.9, true}, {3.0, true}, {3.1, false}}) {
    registry.recordResolvedToolUseTombstone("s1", "t1", 100);
    EXPECT_EQ(registry.consumeResolvedToolUseTombstone("s1", "t1", 100 + age), expected) << age;
    EXPECT_FALSE(registry.consumeResolvedToolUseTombstone("s1", "t1", 100)) << "consumed either way";
  }
  registry.recordResolvedToolUseTombstone("s1", "old", 100);
  registry.recordResolvedToolUseTombstone("s1", "new", 103.5);
  EXPECT_FALSE(registry.consumeResolvedToolUseTombstone("s1", "old", 100)) << "pruned by the later recording";
  EXPECT_TRUE(registry.consumeResolvedToolUseTombstone("s1", "new", 103.5));
}

TEST(ActiveInteractionRegistry, FindsInteractionsBySessionAgentAndToolUse) {
  ActiveInteractionRegistry registry;
  const auto transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  const auto own = platform::Uuid::random(), cached = platform::Uuid::random(), sub = platform::Uuid::random();
  registry.insert(own, bash("t1"), transport, "t1", nullptr);
  registry.insert(cached, bash(std::nullopt), transport, "t2", nullptr);
  auto subRequest = bash("t3");
  subRequest.agentId = "sub";
  registry.insert(sub, subRequest, transport, "t3", nullptr);

  EXPECT_EQ(registry.firstMatchingID("s1", "t1")->id, own);
  EXPECT_TRUE(registry.firstMatchingID("s1", "t1")->matchedEventToolUseId);
  EXPECT_EQ(registry.firstMatchingID("s1", "t2")->id, cached);
  EXPECT_FALSE(registry.firstMatchingID("s1", "t2")->matchedEventToolUseId);
  EXPECT_FALSE(registry.firstMatchingID("s2", "t1"));
  EXPECT_EQ(registry.matchingIDsForAgent("s1", std::nullopt), (std::vector{own, cached}));
  EXPECT_EQ(registry.matchingIDsForAgent("s1", "sub"), std::vector{sub});

  registry.removeRuntimeState(own);
  EXPECT_FALSE(registry.entry(own));
  EXPECT_EQ(registry.entry(cached)->resolvedToolUseId, "t2");
  EXPECT_EQ(registry.count(), 2u);
}

TEST(ActiveInteractionRegistry, APreviewOfTheAgentsOwnPromptIsNeverDead) {
  ActiveInteractionRegistry registry;
  const auto closed = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  closed->alive = false;
  const auto preview = platform::Uuid::random(), dead = platform::Uuid::random();
  registry.insert(preview, bash("t1"), closed, "t1", nullptr);
  registry.insert(dead, bash("t2"), closed, "t2", nullptr);
  registry.markReleasedNativePromptPreview(preview);
  EXPECT_EQ(registry.deadTransportIDs(), std::vector{dead});
}

TEST(ActiveInteractionRegistry, KeepsOneCardStatePerOpenInteraction) {
  ActiveInteractionRegistry registry;
  const auto id = platform::Uuid::random();
  registry.insert(id, bash("t1"), std::make_shared<FakeResponseTransport>(ResponseCapabilities{}), "t1", nullptr);
  auto& state = registry.interactionState(id);
  state.setFeedbackText("shorter");
  EXPECT_EQ(&registry.interactionState(id), &state);
  registry.removeRuntimeState(id);
  EXPECT_EQ(registry.interactionState(id).feedbackText(), "") << "a state leaves with its interaction";
}

TEST(ActiveInteractionRegistry, FindsEveryInteractionOfASession) {
  ActiveInteractionRegistry registry;
  const auto transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  const auto main = platform::Uuid::random(), sub = platform::Uuid::random(), none = platform::Uuid::random();
  registry.insert(main, bash("t1"), transport, "t1", nullptr);
  auto subRequest = bash("t2");
  subRequest.agentId = "sub";
  registry.insert(sub, subRequest, transport, "t2", nullptr);
  auto noSession = bash("t3");
  noSession.sessionId.reset();
  registry.insert(none, noSession, transport, "t3", nullptr);
  EXPECT_EQ(registry.matchingIDsForSession("s1"), (std::vector{main, sub}));
  EXPECT_TRUE(registry.matchingIDsForSession("").empty());
}

PluginAskState askAt(platform::Date receivedAt, std::shared_ptr<ResponseTransport> transport) {
  return {.id = platform::Uuid::random(), .pluginId = "p", .transport = std::move(transport), .receivedAt = receivedAt};
}

TEST(ActiveInteractionRegistry, OrdersAsksByArrivalAndHandsEachOutOnce) {
  ActiveInteractionRegistry registry;
  const auto transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  const auto late = askAt(101, transport), early = askAt(100, transport), tie = askAt(101, transport);
  for (const auto& ask : {late, early, tie}) registry.insertAsk(ask);
  std::vector<platform::Uuid> order;
  for (const auto& ask : registry.orderedAsks()) order.push_back(ask.id);
  EXPECT_EQ(order, (std::vector{early.id, late.id, tie.id}));
  EXPECT_EQ(registry.removeAsk(late.id)->id, late.id);
  EXPECT_FALSE(registry.removeAsk(late.id));
}

TEST(ActiveInteractionRegistry, DrainingHandsTheAgentsBackToTheirPromptsAndForgetsEverything) {
  ActiveInteractionRegistry registry;
  const auto askTransport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  const auto transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{});
  const auto ask = askAt(100, askTransport);
  registry.insertAsk(ask);
  const auto id = platform::Uuid::random();
  const auto request = bash("t1");
  registry.insert(id, request, transport, "t1", nullptr);
  registry.markReleasedNativePromptPreview(id);
  registry.interactionState(id).setFeedbackText("x");
  registry.cachePreToolUse("s1", std::nullopt, "Bash", "t9", std::nullopt);
  registry.recordResolvedToolUseTombstone("s1", "t8", 100);

  const auto drain = registry.drainForShutdown();
  EXPECT_EQ(drain.askIDs, std::vector{ask.id});
  EXPECT_EQ(drain.interactionIDs, std::vector{id});
  EXPECT_EQ(drain.requestIDs, std::vector{request.id});
  EXPECT_EQ(askTransport->sent, std::vector<std::string>{"cancel"});
  EXPECT_EQ(transport->sent, (std::vector<std::string>{"native-prompt", "cancel"}));
  EXPECT_EQ(registry.count(), 0u);
  EXPECT_TRUE(registry.orderedAsks().empty());
  EXPECT_FALSE(registry.isReleasedNativePromptPreview(id));
  EXPECT_EQ(registry.interactionState(id).feedbackText(), "");
  EXPECT_FALSE(registry.takeCachedToolUseId(bash(std::nullopt)));
  EXPECT_FALSE(registry.consumeResolvedToolUseTombstone("s1", "t8", 100));
}

TEST(ActiveInteractionLivenessMonitor, TicksEverySecondOnOneTimer) {
  platform::ManualLoop loop;
  int ticks = 0;
  {
    ActiveInteractionLivenessMonitor monitor(loop);
    monitor.start([&] { ++ticks; });
    monitor.start([&] { ++ticks; });
    EXPECT_EQ(loop.activeTimers(), 1u);
    loop.advance(0.9);
    EXPECT_EQ(ticks, 0);
    loop.advance(2.1);
    EXPECT_EQ(ticks, 3);
  }
  loop.advance(5);
  EXPECT_EQ(ticks, 3) << "the timer ends with its monitor";
}

}  // namespace
}  // namespace tovix::control
