#include "control/interactions/native_prompt_interaction_response_handler.h"

#include <gtest/gtest.h>

#include "control/interactions/terminal_fallback_transport.h"
#include "control/transport/hook_connection_transport.h"
#include "platform/manual_loop.h"
#include "platform/testing/fake_held_connection.h"

namespace tovix::control {
namespace {

using Kind = InteractionResolutionKind;

const InteractionRequest kBashRequest{.id = platform::Uuid::random(), .sessionId = "s1", .toolName = "Bash"};

class NativePromptInteractionResponseHandlerTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::testing::FakeHeldConnection> held() {
    return std::make_shared<platform::testing::FakeHeldConnection>();
  }
  NativePromptInteractionResponseHandler over(const std::shared_ptr<platform::testing::FakeHeldConnection>& connection,
                                              const ResponseCapabilities& capabilities) {
    return NativePromptInteractionResponseHandler(
        std::make_shared<HookConnectionTransport>(connection, capabilities, loop));
  }

  platform::ManualLoop loop;
};

TEST_F(NativePromptInteractionResponseHandlerTest, EveryAnswerHandsTheAgentBackAndOnlyAnExpiryIsRecorded) {
  struct Case {
    Kind answer;
    ResolutionOutcome outcome;
  };
  const std::vector<Case> cases = {{Kind::decision(PermissionDecision::allow), ResolutionOutcome::unknown},
                                   {Kind::decision(PermissionDecision::deny), ResolutionOutcome::unknown},
                                   {Kind::decision(PermissionDecision::deny, true), ResolutionOutcome::expired},
                                   {Kind::answers({{"Q", "A"}}), ResolutionOutcome::unknown},
                                   {Kind::feedback("no"), ResolutionOutcome::unknown},
                                   {Kind::permissions({}), ResolutionOutcome::unknown}};
  for (const auto& c : cases) {
    const auto connection = held();
    EXPECT_EQ(over(connection, HookConnectionTransport::codexCapabilities()).handle(c.answer, kBashRequest), c.outcome)
        << c.answer.value.index();
    EXPECT_EQ(connection->written(), HookConnectionTransport::nativePromptReply());
  }
}

TEST_F(NativePromptInteractionResponseHandlerTest, DismissAndDuplicatesHandBackOnlyChannelsThatCan) {
  for (const bool duplicate : {false, true}) {
    const auto codex = held();
    auto handler = over(codex, HookConnectionTransport::codexCapabilities());
    duplicate ? handler.resolveDuplicate(kBashRequest) : handler.dismiss(kBashRequest);
    EXPECT_EQ(codex->written(), HookConnectionTransport::nativePromptReply()) << "duplicate=" << duplicate;

    // A channel that takes decisions is no native prompt: nothing is sent.
    const auto claude = held();
    auto decisive = over(claude, HookConnectionTransport::claudeCapabilities());
    duplicate ? decisive.resolveDuplicate(kBashRequest) : decisive.dismiss(kBashRequest);
    EXPECT_EQ(decisive.handle(Kind::decision(PermissionDecision::allow), kBashRequest), ResolutionOutcome::unknown);
    EXPECT_EQ(claude->sendCount(), 0);
    EXPECT_TRUE(claude->isOpen());
  }

  int terminalsOpened = 0;
  const auto fallback =
      std::make_shared<TerminalFallbackTransport>(300, loop.clock(), loop, [&] { ++terminalsOpened; });
  NativePromptInteractionResponseHandler terminal(fallback);
  terminal.dismiss(kBashRequest);
  terminal.resolveDuplicate(kBashRequest);
  EXPECT_EQ(terminal.handle(Kind::decision(PermissionDecision::allow), kBashRequest), ResolutionOutcome::unknown);
  loop.runPending();
  EXPECT_EQ(terminalsOpened, 0) << "the terminal fallback cannot hand back, so nothing happens";
  EXPECT_TRUE(fallback->isAlive());
}

}  // namespace
}  // namespace tovix::control
