#include "control/interactions/interaction_lifecycle_channel.h"

#include <gtest/gtest.h>

#include "control/interactions/terminal_fallback_transport.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/in_memory_interaction_backend.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using testing::FakeResponseTransport;
using testing::InMemoryInteractionBackend;
using testing::RecordingResponseHandler;

InteractionRequest request(std::string session, std::optional<std::string> agent, std::optional<std::string> toolUseId,
                           std::string command = "ls") {
  return {.id = platform::Uuid::random(),
          .sessionId = std::move(session),
          .agentId = std::move(agent),
          .toolName = "Bash",
          .toolInput = agents::AnyCodable::Map{{"command", agents::AnyCodable(command)}},
          .toolUseId = std::move(toolUseId),
          .assistantDisplayName = "Claude Code"};
}

class InteractionLifecycleChannelTest : public ::testing::Test {
 protected:
  platform::Uuid add(const InteractionRequest& request, std::shared_ptr<ResponseTransport> transport = nullptr) {
    if (!transport)
      transport = std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::permissionResponse});
    return backend->interactionChannel().add(request, transport, handler).value();
  }
  bool isOpen(const platform::Uuid& id) { return backend->activeInteractions().entry(id).has_value(); }
  InteractionLifecycleManaging& lifecycle() { return backend->interactionLifecycleChannel(); }

  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  std::shared_ptr<InMemoryInteractionBackend> backend = InMemoryInteractionBackend::make(loop, loop.clock());
  std::shared_ptr<RecordingResponseHandler> handler = std::make_shared<RecordingResponseHandler>();
};

TEST_F(InteractionLifecycleChannelTest, DismissingTheMainAgentKeepsItsSubagents) {
  const auto transport =
      std::make_shared<FakeResponseTransport>(ResponseCapabilities{ResponseCapability::permissionResponse});
  const auto main1 = add(request("s1", std::nullopt, "t1", "a"), transport);
  const auto main2 = add(request("s1", std::nullopt, "t2", "b"));
  const auto sub = add(request("s1", "sub", "t3"));
  const auto otherSession = add(request("s2", std::nullopt, "t4"));

  lifecycle().dismissForAgent("s1", std::nullopt);
  EXPECT_TRUE(log.contains("[tovix-desktop] dismissForAgent(sid=s1, aid=nil) matches=2 of 4 active"));
  EXPECT_FALSE(isOpen(main1) || isOpen(main2));
  EXPECT_TRUE(isOpen(sub) && isOpen(otherSession));
  EXPECT_EQ(backend->row(main1)->resolution, ResolutionOutcome::unknown);
  EXPECT_TRUE(transport->sent.empty()) << "nothing is sent to the agent";
  EXPECT_TRUE(handler->calls.empty());

  lifecycle().dismissForAgent("s1", "sub");
  EXPECT_FALSE(isOpen(sub));
  EXPECT_TRUE(lifecycle().hasActivePermissionRequest("s2"));
  EXPECT_FALSE(lifecycle().hasActivePermissionRequest("s1")) << "its only interactions were dismissed";
}

TEST_F(InteractionLifecycleChannelTest, DismissingWithoutAMatchListsTheOpenRows) {
  const auto sub = add(request("s1", "sub", "t1"));
  const auto other = add(request("s2", std::nullopt, "t2"));
  lifecycle().dismissForAgent("s1", std::nullopt);
  EXPECT_TRUE(isOpen(sub) && isOpen(other));
  const std::vector<std::string> expected{
      "[tovix-desktop] dismissForAgent(sid=s1, aid=nil) matches=0 of 2 active",
      "[tovix-desktop]   active row " + sub.shortText() + " sid=s1 aid=sub",
      "[tovix-desktop]   active row " + other.shortText() + " sid=s2 aid=nil",
  };
  EXPECT_EQ(std::vector<std::string>(log.lines().end() - 3, log.lines().end()), expected);
}

TEST_F(InteractionLifecycleChannelTest, AToolCallAdmittedUnderItsAnnouncedIdIsDismissedByIt) {
  lifecycle().cachePreToolUse("s1", std::nullopt, "Bash", "t7", "make");
  const auto id = add(request("s1", std::nullopt, std::nullopt, "make"));
  EXPECT_TRUE(lifecycle().hasActivePermissionRequest("s1"));

  lifecycle().dismissByToolUseId("s1", "t7");
  EXPECT_TRUE(log.contains("[tovix-desktop] dismissByToolUseId(sid=s1, tuid=t7) active=1"));
  EXPECT_TRUE(log.contains("[tovix-desktop]   matched row " + id.shortText() + " via resolvedToolUseIds"));
  EXPECT_FALSE(isOpen(id));
  EXPECT_FALSE(lifecycle().hasActivePermissionRequest("s1"));

  const auto own = add(request("s1", std::nullopt, "t8"));
  lifecycle().dismissByToolUseId("s1", "t8");
  EXPECT_TRUE(log.contains("[tovix-desktop]   matched row " + own.shortText() + " via request.toolUseId"));
  EXPECT_FALSE(isOpen(own));
}

TEST_F(InteractionLifecycleChannelTest, ARequestForAToolCallAlreadyPastIsNotShownForThreeSeconds) {
  lifecycle().dismissByToolUseId("s1", "t1");
  loop.advance(2.9);
  EXPECT_FALSE(backend->interactionChannel().add(
      request("s1", std::nullopt, "t1"), std::make_shared<FakeResponseTransport>(ResponseCapabilities{}), handler));
  EXPECT_TRUE(log.contains("[tovix-desktop] add() bailed - resolved before insert (tombstone) sid=s1 tuid=t1"));
  EXPECT_EQ(handler->calls, std::vector<std::string>{"duplicate Bash"});

  lifecycle().dismissByToolUseId("s1", "t2");
  loop.advance(3.1);
  const auto late = add(request("s1", std::nullopt, "t2"));
  EXPECT_TRUE(isOpen(late)) << "the tombstone lapsed";
}

TEST_F(InteractionLifecycleChannelTest, CleanupEndsExpiredChannelsButKeepsPreviewsOfTheAgentsPrompt) {
  const auto expiring = add(request("s1", std::nullopt, "t1"),
                            std::make_shared<TerminalFallbackTransport>(300, loop.clock(), loop, [] {}));
  const auto preview = add(request("s2", std::nullopt, "t2"),
                           std::make_shared<TerminalFallbackTransport>(300, loop.clock(), loop, [] {}));
  backend->activeInteractions().markReleasedNativePromptPreview(preview);

  loop.advance(299.9);
  lifecycle().cleanupStale();
  EXPECT_TRUE(isOpen(expiring));
  loop.advance(0.1);
  lifecycle().cleanupStale();
  EXPECT_FALSE(isOpen(expiring));
  EXPECT_EQ(backend->row(expiring)->resolution, ResolutionOutcome::unknown);
  EXPECT_TRUE(isOpen(preview));
}

TEST_F(InteractionLifecycleChannelTest, DoesNothingOnceTheStoreIsGone) {
  const auto id = add(request("s1", std::nullopt, "t1"));
  InteractionLifecycleChannel channel(backend, nullptr, loop.clock());
  backend.reset();
  channel.dismissForAgent("s1", std::nullopt);
  channel.dismissByToolUseId("s1", "t1");
  channel.cachePreToolUse("s1", std::nullopt, "Bash", "t1", std::nullopt);
  channel.cleanupStale();
  EXPECT_FALSE(channel.hasActivePermissionRequest("s1"));
  EXPECT_FALSE(log.contains("dismiss")) << id.text();
}

}  // namespace
}  // namespace tovix::control
