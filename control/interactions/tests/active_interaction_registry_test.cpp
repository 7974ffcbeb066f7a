#include "control/interactions/active_interaction_registry.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/fake_response_transport.h"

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
  for (int i = 1; i < 256; ++i) registry.cachePreToolUse("s" + std::to_string(i + 1), std::nullopt, "Bash", "x", std::nullopt);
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

}  // namespace
}  // namespace tovix::control
