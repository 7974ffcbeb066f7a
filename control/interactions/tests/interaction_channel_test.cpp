#include "control/interactions/interaction_channel.h"

#include <gtest/gtest.h>

#include "control/interactions/terminal_fallback_transport.h"
#include "control/interactions/testing/bash_request.h"
#include "control/interactions/testing/fake_response_transport.h"
#include "control/interactions/testing/in_memory_interaction_backend.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::control {
namespace {

using testing::bashRequest;
using testing::FakeResponseTransport;
using testing::InMemoryInteractionBackend;
using testing::RecordingResponseHandler;

class InteractionChannelTest : public ::testing::Test {
 protected:
  std::optional<platform::Uuid> add(const InteractionRequest& request, std::shared_ptr<ResponseTransport> transport) {
    return backend->interactionChannel().add(request, transport, handler);
  }
  std::shared_ptr<FakeResponseTransport> fake() {
    return std::make_shared<FakeResponseTransport>(HookConnectionTransport::claudeCapabilities());
  }

  platform::testing::CapturedLog log;
  platform::ManualLoop loop;
  std::shared_ptr<InMemoryInteractionBackend> backend = InMemoryInteractionBackend::make(loop, loop.clock());
  std::shared_ptr<RecordingResponseHandler> handler = std::make_shared<RecordingResponseHandler>();
};

TEST_F(InteractionChannelTest, AnInteractionEndsWhenItsAgentHangsUp) {
  const auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  const auto transport =
      std::make_shared<HookConnectionTransport>(connection, HookConnectionTransport::claudeCapabilities(), loop);
  const auto id = add(bashRequest("t1"), transport);
  ASSERT_TRUE(id);
  EXPECT_EQ(backend->rows().at(0).id, *id) << "the interaction is known by its row";
  EXPECT_TRUE(backend->activeInteractions().entry(*id));
  EXPECT_TRUE(log.contains("[tovix-desktop] Permission added: Bash toolUseId=t1 id=" + id->shortText() +
                           " sid=s1 transportAlive=true"));

  connection->peerCloses();
  loop.runPending();
  EXPECT_TRUE(log.contains("[tovix-desktop] onRemoteClose fired for " + id->shortText()));
  EXPECT_EQ(backend->endings(), (std::vector<InMemoryInteractionBackend::Ending>{{*id, ResolutionOutcome::expired}}));
  EXPECT_FALSE(backend->activeInteractions().entry(*id));
  EXPECT_EQ(backend->row(*id)->resolution, ResolutionOutcome::expired);

  EXPECT_FALSE(transport->sendDecision(PermissionDecision::allow)) << "nothing is delivered to a closed connection";
  EXPECT_EQ(connection->sendCount(), 0);
  EXPECT_TRUE(
      log.contains("[HookConnectionTransport] allow not sent: the request was already answered or the agent hung up"));
}

TEST_F(InteractionChannelTest, RefusedRequestsLeaveTheirChannelAlone) {
  ASSERT_TRUE(add(bashRequest("t1"), fake()));

  const auto duplicate = fake();
  EXPECT_FALSE(add(bashRequest("t1", "other"), duplicate));
  EXPECT_EQ(handler->calls, std::vector<std::string>{"duplicate Bash"});
  EXPECT_TRUE(duplicate->remoteCloseHandlers.empty());
  EXPECT_TRUE(log.contains("[tovix-desktop] add() bailed - duplicate request sid=s1 tool=Bash"));

  auto idle = bashRequest("t2", "pwd");
  idle.notificationType = "idle_prompt";
  const auto noRow = fake();
  EXPECT_FALSE(add(idle, noRow));
  EXPECT_EQ(handler->calls.size(), 1u) << "a request without a row is not answered";
  EXPECT_TRUE(noRow->remoteCloseHandlers.empty());
  EXPECT_TRUE(log.contains("[tovix-desktop] add() bailed - active interaction message returned nil for Bash"));
  EXPECT_EQ(backend->rows().size(), 1u);
}

TEST_F(InteractionChannelTest, NothingIsAddedOnceTheStoreIsGone) {
  InteractionChannel channel(backend, loop);
  const auto early = fake();
  ASSERT_TRUE(channel.add(bashRequest("t1"), early, handler));
  backend.reset();

  const auto late = fake();
  EXPECT_FALSE(channel.add(bashRequest("t2"), late, handler));
  EXPECT_TRUE(late->remoteCloseHandlers.empty());
  early->remoteCloseHandlers.at(0)();
  loop.runPending();
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(InteractionChannelTest, AChannelClosedBeforeAddingEndsTheInteractionRightAfter) {
  const auto cancelled = std::make_shared<TerminalFallbackTransport>(300, loop.clock(), loop, [] {});
  cancelled->cancel();
  const auto connection = std::make_shared<platform::testing::FakeHeldConnection>();
  connection->peerCloses();
  const auto hungUp =
      std::make_shared<HookConnectionTransport>(connection, HookConnectionTransport::claudeCapabilities(), loop);
  const std::shared_ptr<ResponseTransport> transports[] = {cancelled, hungUp};
  for (const auto& transport : transports) {
    const auto id = add(bashRequest(platform::Uuid::random().text()), transport);
    ASSERT_TRUE(id) << "the interaction is made";
    EXPECT_TRUE(backend->activeInteractions().entry(*id)) << "the hang-up is reported in a later turn";
    loop.runPending();
    EXPECT_EQ(backend->endings().back(), (InMemoryInteractionBackend::Ending{*id, ResolutionOutcome::expired}));
    EXPECT_EQ(backend->row(*id)->resolution, ResolutionOutcome::expired);
  }
}

TEST_F(InteractionChannelTest, InteractionsKeepTheOrderTheyWereAddedIn) {
  const auto first = add(bashRequest("t1", "a"), fake());
  const auto second = add(bashRequest("t2", "b"), fake());
  const auto third = add(bashRequest("t3", "c"), fake());
  std::vector<platform::Uuid> ids;
  for (const auto& snapshot : backend->activeInteractions().snapshots()) ids.push_back(snapshot.id);
  EXPECT_EQ(ids, (std::vector{*first, *second, *third}));
  std::vector<platform::Uuid> rows;
  for (const auto& row : backend->rows()) rows.push_back(row.id);
  EXPECT_EQ(rows, ids);
}

}  // namespace
}  // namespace tovix::control
