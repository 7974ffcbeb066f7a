#include "control/interactions/control_interaction_coordinator.h"

#include <gtest/gtest.h>

#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/in_memory_interaction_backend.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using testing::bashRequest;
using testing::FakeResponseTransport;

class RecordingPreviewReleaser final : public NativePromptPreviewReleasing {
 public:
  void releaseToNativePromptPreview(const platform::Uuid& id) override { released.push_back(id); }
  std::vector<platform::Uuid> released;
};

class ControlInteractionCoordinatorTest : public ::testing::Test {
 protected:
  struct Submission {
    InteractionRequest request;
    std::shared_ptr<FakeResponseTransport> transport;
    std::shared_ptr<bool> returned = std::make_shared<bool>(false);
  };

  Submission submit(InteractionRequest request,
                    const ResponseCapabilities& capabilities = HookConnectionTransport::claudeCapabilities()) {
    Submission submission{std::move(request), std::make_shared<FakeResponseTransport>(capabilities)};
    platform::spawn(loop, coordinator->interact(submission.request, submission.transport, handler),
                    [returned = submission.returned](platform::Outcome<void> outcome) {
                      EXPECT_FALSE(outcome.failed());
                      *returned = true;
                    });
    loop.runPending();
    return submission;
  }

  // Submitters still waiting are released, so that no task is left suspended.
  void TearDown() override {
    coordinator.reset();
    loop.runPending();
  }

  // The interaction of `request`, as the row stands for it.
  platform::Uuid interactionOf(const InteractionRequest& request) {
    for (const auto& snapshot : backend->activeInteractions().snapshots()) {
      if (snapshot.request.id == request.id) return snapshot.id;
    }
    ADD_FAILURE() << "no open interaction for the request";
    return {};
  }

  // Ends the interaction as the resolution channel does: the row closes, then
  // observers hear of it.
  void resolve(const InteractionRequest& request, ResolutionOutcome outcome) {
    backend->end(interactionOf(request), outcome);
    events.emitResolved({.requestId = request.id, .toolName = request.toolName}, outcome);
  }

  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  std::shared_ptr<testing::InMemoryInteractionBackend> backend =
      testing::InMemoryInteractionBackend::make(loop, loop.clock());
  std::shared_ptr<testing::RecordingResponseHandler> handler = std::make_shared<testing::RecordingResponseHandler>();
  RecordingPreviewReleaser releaser;
  ControlInteractionLifecycleEvents events;
  std::shared_ptr<ControlInteractionCoordinator> coordinator =
      ControlInteractionCoordinator::make(backend->interactionChannel(), releaser, events);
};

TEST_F(ControlInteractionCoordinatorTest, ASubmitterWaitsUntilItsInteractionIsResolved) {
  const auto first = submit(bashRequest("t1"));
  const auto second = submit(bashRequest("t2", "pwd"));
  EXPECT_FALSE(*first.returned);
  EXPECT_EQ(coordinator->waitingCount(), 2u);
  EXPECT_TRUE(releaser.released.empty()) << "a channel that takes decisions is not handed back";

  resolve(first.request, ResolutionOutcome::allowed);
  EXPECT_FALSE(*first.returned) << "the submitter continues after the announcement's main-loop work";
  loop.runPending();
  EXPECT_TRUE(*first.returned);
  EXPECT_FALSE(*second.returned) << "only the resolved request's submitter";
  EXPECT_EQ(coordinator->waitingCount(), 1u);

  events.emitResolved({.requestId = first.request.id}, ResolutionOutcome::allowed);
  events.emitResolved({.requestId = platform::Uuid::random()}, ResolutionOutcome::unknown);
  loop.runPending();
  EXPECT_EQ(coordinator->waitingCount(), 1u) << "announcements without a waiter do nothing";
}

TEST_F(ControlInteractionCoordinatorTest, ARequestThatIsNotAdmittedReturnsAtOnce) {
  const auto shown = submit(bashRequest("t1"));
  const auto duplicate = submit(bashRequest("t1", "other"));
  EXPECT_TRUE(*duplicate.returned);
  EXPECT_EQ(handler->calls, std::vector<std::string>{"duplicate Bash"});

  auto idle = bashRequest("t2");
  idle.notificationType = "idle_prompt";
  EXPECT_TRUE(*submit(idle).returned) << "a request that gets no row";

  EXPECT_FALSE(*shown.returned);
  EXPECT_EQ(coordinator->waitingCount(), 1u) << "no waiter is left behind";
}

TEST_F(ControlInteractionCoordinatorTest, AnInteractionForTheAgentsOwnPromptIsHandedBackAndWaitsForItsPreview) {
  const auto codex = submit(bashRequest("t1"), HookConnectionTransport::codexCapabilities());
  EXPECT_EQ(releaser.released, std::vector{interactionOf(codex.request)});
  loop.runPending();
  EXPECT_FALSE(*codex.returned) << "the hand-back does not end the wait";

  resolve(codex.request, ResolutionOutcome::unknown);
  loop.runPending();
  EXPECT_TRUE(*codex.returned);
}

TEST_F(ControlInteractionCoordinatorTest, ResumeAllReleasesEveryWaiterAndForgetsThem) {
  const std::vector submissions = {submit(bashRequest("t1", "a")), submit(bashRequest("t2", "b")),
                                   submit(bashRequest("t3", "c"))};
  coordinator->resumeAll();
  loop.runPending();
  for (const auto& submission : submissions) EXPECT_TRUE(*submission.returned);
  EXPECT_EQ(coordinator->waitingCount(), 0u);
  EXPECT_EQ(backend->activeInteractions().count(), 3u) << "the interactions themselves stay";

  resolve(submissions[0].request, ResolutionOutcome::allowed);
  loop.runPending();
  EXPECT_EQ(coordinator->waitingCount(), 0u);
}

TEST_F(ControlInteractionCoordinatorTest, InteractionsDroppedAtAStorageBoundaryReleaseTheirWaiters) {
  const auto first = submit(bashRequest("t1", "a"));
  const auto second = submit(bashRequest("t2", "b"));
  const auto later = submit(bashRequest("t3", "c"));
  events.emitInteractionsDropped({first.request.id, second.request.id, platform::Uuid::random()});
  loop.runPending();
  EXPECT_TRUE(*first.returned);
  EXPECT_TRUE(*second.returned);
  EXPECT_FALSE(*later.returned);
  EXPECT_EQ(coordinator->waitingCount(), 1u);
}

TEST_F(ControlInteractionCoordinatorTest, ARequestSubmittedAgainWhileItsSubmitterWaitsIsARepeat) {
  const auto request = bashRequest("t1");
  const auto first = submit(request);
  const auto again = submit(request);
  EXPECT_TRUE(*again.returned);
  EXPECT_EQ(handler->calls, std::vector<std::string>{"duplicate Bash"}) << "the repeat's channel gets its final answer";
  EXPECT_TRUE(log.contains("[tovix-desktop] interact() bailed - request " + request.id.shortText() +
                           " is already waiting"));

  resolve(request, ResolutionOutcome::denied);
  loop.runPending();
  EXPECT_TRUE(*first.returned) << "the first waiter is not left suspended";
}

TEST_F(ControlInteractionCoordinatorTest, WaitersAreReleasedWhenTheCoordinatorGoes) {
  const auto waiting = submit(bashRequest("t1"));
  coordinator.reset();
  loop.runPending();
  EXPECT_TRUE(*waiting.returned);
  events.emitResolved({.requestId = waiting.request.id}, ResolutionOutcome::allowed);
  events.emitInteractionsDropped({waiting.request.id});
}

}  // namespace
}  // namespace tovix::control
