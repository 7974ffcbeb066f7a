#include "control/interactions/interaction_resolution_channel.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "control/interactions/transport_interaction_response_handler.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using testing::bashRequest;
using testing::FakeResponseTransport;

// Records every step the channel takes on the store, in order.
class RecordingBackend final : public InteractionResolutionBackend {
 public:
  RecordingBackend() {
    events.addActiveRequestsChangedHandler([this] { steps.push_back("requests changed"); });
    events.addActiveRequestCountChangedHandler([this] { steps.push_back("count changed"); });
    events.addVisibleContentChangedHandler([this] { steps.push_back("content changed"); });
    events.addResolvedHandler([this](const InteractionResolution& resolution, ResolutionOutcome outcome) {
      steps.push_back("resolved " + std::string(rawValue(outcome)));
      resolutions.push_back(resolution);
      endingDuringAnnouncement = InteractionEnding::reportedEnding(resolution.requestId);
    });
  }

  ActiveInteractionRegistry& activeInteractions() override { return registry; }
  ControlInteractionLifecycleEvents& interactionLifecycleEvents() override { return events; }
  void removeCollapsedInteraction(const platform::Uuid&) override { steps.push_back("uncollapse"); }
  void completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome, bool markRead) override {
    steps.push_back("row " + std::string(rawValue(outcome)) + (markRead ? " read" : " unread"));
    EXPECT_TRUE(registry.entry(id)) << "the row closes before the entry leaves";
  }
  void reload() override { steps.push_back("reload"); }

  ActiveInteractionRegistry registry;
  ControlInteractionLifecycleEvents events;
  std::vector<std::string> steps;
  std::vector<InteractionResolution> resolutions;
  std::optional<InteractionEnding> endingDuringAnnouncement;
};

class InteractionResolutionChannelTest : public ::testing::Test {
 protected:
  platform::Uuid open(const ResponseCapabilities& capabilities = HookConnectionTransport::claudeCapabilities(),
                      bool answerOnTheChannel = false) {
    transport = std::make_shared<FakeResponseTransport>(capabilities);
    const auto id = platform::Uuid::random();
    std::shared_ptr<InteractionResponseHandling> responses = handler;
    if (answerOnTheChannel) responses = std::make_shared<TransportInteractionResponseHandler>(transport);
    backend->registry.insert(id, request, transport, "t1", responses);
    return id;
  }

  platform::testing::CapturedLog log;
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  InteractionResolutionChannel channel{backend};
  std::shared_ptr<testing::RecordingResponseHandler> handler = std::make_shared<testing::RecordingResponseHandler>();
  std::shared_ptr<FakeResponseTransport> transport;
  InteractionRequest request = bashRequest("t1");
};

TEST_F(InteractionResolutionChannelTest, EachEndingClosesTheRowThenTellsObserversInOrder) {
  struct Case {
    const char* name;
    std::function<void(InteractionResolutionChannel&, const platform::Uuid&)> end;
    std::vector<std::string> steps;
    std::vector<std::string> handlerCalls;
    std::size_t endingIndex;
  };
  const std::vector<Case> cases = {
      {"resolve",
       [](auto& channel, const auto& id) {
         channel.resolve(id, InteractionResolutionKind::decision(PermissionDecision::allow));
       },
       {"uncollapse", "row allowed read", "reload", "requests changed", "count changed", "content changed",
        "resolved allowed"},
       {"handle Bash"},
       0},
      {"dismiss",
       [](auto& channel, const auto& id) { channel.dismissFromOverlay(id); },
       {"uncollapse", "row unknown unread", "reload", "requests changed", "count changed", "content changed",
        "resolved unknown"},
       {"dismiss Bash"},
       2},
      {"silent removal",
       [](auto& channel, const auto& id) { channel.silentRemove(id); },
       {"uncollapse", "row unknown unread", "reload", "requests changed", "count changed", "content changed",
        "resolved unknown"},
       {},
       3},
      {"agent hung up",
       [](auto& channel, const auto& id) { channel.activeInteractionRemoteClosed(id); },
       {"uncollapse", "row expired unread", "reload", "requests changed", "count changed", "content changed",
        "resolved expired"},
       {},
       1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    backend->steps.clear();
    handler->calls.clear();
    const auto id = open();
    test.end(channel, id);
    EXPECT_EQ(backend->steps, test.steps);
    EXPECT_EQ(handler->calls, test.handlerCalls);
    EXPECT_FALSE(backend->registry.entry(id));
    ASSERT_TRUE(backend->endingDuringAnnouncement);
    EXPECT_EQ(backend->endingDuringAnnouncement->value.index(), test.endingIndex);
    EXPECT_EQ(backend->resolutions.back().requestId, request.id);
    EXPECT_FALSE(InteractionEnding::reportedEnding(request.id)) << "the slot is put back after the announcement";

    backend->steps.clear();
    test.end(channel, id);
    EXPECT_TRUE(backend->steps.empty()) << "an interaction ends once";
  }
}

TEST_F(InteractionResolutionChannelTest, AnAnswerTheChannelCouldNotWriteEndsAsUnknown) {
  const auto id = open(HookConnectionTransport::claudeCapabilities(), true);
  transport->alive = false;
  channel.resolve(id, InteractionResolutionKind::decision(PermissionDecision::allow));
  EXPECT_EQ(backend->steps.back(), "resolved unknown");
  EXPECT_TRUE(transport->sent.empty());
}

TEST_F(InteractionResolutionChannelTest, LogsWhatItCouldNotEnd) {
  const auto id = platform::Uuid::random();
  channel.resolve(id, InteractionResolutionKind::decision(PermissionDecision::deny));
  channel.dismissFromOverlay(id);
  channel.activeInteractionRemoteClosed(id);
  EXPECT_TRUE(log.contains("[tovix-desktop] resolve(" + id.shortText() + ") bailed - no active interaction execution"));
  EXPECT_TRUE(
      log.contains("[tovix-desktop] silentRemove(" + id.shortText() + ") - no request in map (already removed?)"));
  EXPECT_TRUE(log.contains("[tovix-desktop] completeActiveInteraction(" + id.shortText() +
                           ") - no active interaction execution"));
  EXPECT_TRUE(backend->steps.empty());

  request.toolName.reset();
  request.sessionId.reset();
  channel.silentRemove(open());
  EXPECT_TRUE(log.contains(") tool=? sid=?"));
}

TEST_F(InteractionResolutionChannelTest, ReleasesOnlyChannelsThatHandTheAgentBackToItsPrompt) {
  const auto claude = open();
  channel.releaseToNativePromptPreview(claude);
  EXPECT_TRUE(backend->steps.empty());
  EXPECT_TRUE(transport->sent.empty());

  const auto codex = open(HookConnectionTransport::codexCapabilities());
  channel.releaseToNativePromptPreview(codex);
  EXPECT_EQ(transport->sent, std::vector<std::string>{"native-prompt"});
  EXPECT_EQ(backend->steps,
            (std::vector<std::string>{"reload", "requests changed", "count changed", "content changed"}));

  backend->steps.clear();
  channel.activeInteractionRemoteClosed(codex);
  EXPECT_TRUE(backend->steps.empty()) << "the preview stays when the released agent hangs up";
  EXPECT_TRUE(backend->registry.entry(codex));

  channel.resolve(codex, InteractionResolutionKind::decision(PermissionDecision::allow));
  EXPECT_FALSE(backend->registry.entry(codex)) << "the preview ends when the user answers";
}

TEST_F(InteractionResolutionChannelTest, DoesNothingOnceTheStoreIsGone) {
  const auto id = open();
  backend.reset();
  channel.silentRemove(id);
  EXPECT_FALSE(log.contains("silentRemove ENTRY"));
}

}  // namespace
}  // namespace tovix::control
