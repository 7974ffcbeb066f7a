#include <optional>
#include <string>
#include <vector>

#include "app/tests/app_road_fixture.h"
#include "control/arbitration/control_arbiter.h"
#include "control/interactions/plan_file_loader.h"
#include "control/interactions/testing/in_memory_interaction_backend.h"
#include "control/interactions/testing/recording_response_handler.h"
#include "platform/testing/captured_log.h"

namespace tovix::app {
namespace {

using control::PermissionDecision;

// The agent app hands each interaction to the control layer, whose store is
// an in-memory stand-in; the user's decision is taken as soon as the arbiter
// shows the card.
class InteractionRoad : public AppRoadFixture {
 protected:
  InteractionRoad() {
    takeInteractions([this](control::ConnectorInteraction interaction) { return take(std::move(interaction)); });
  }

  platform::Task<void> take(control::ConnectorInteraction interaction) {
    const auto id = backend->interactionChannel().add(interaction.request, interaction.transport, responses);
    if (!id) co_return;
    const auto entry = backend->activeInteractions().entry(*id);
    const auto row = backend->row(*id);
    if (!entry || !row) co_return;
    control::ControlState state;
    state.activeInteractions.push_back(control::ActiveInteractionDisplay::make(*row, *entry, *plans, std::nullopt));
    const auto resolved = control::ControlArbiter::resolve(state, loop.clock().now());
    for (const auto& shown : resolved.visibleActiveInteractions) {
      if (shown.id != *id) continue;
      visibleTools.push_back(interaction.request.toolName.value_or("-"));
      answers.push_back(entry->transport->sendDecision(decision));
      answers.push_back(entry->transport->sendDecision(PermissionDecision::allow));
    }
  }

  std::shared_ptr<control::testing::InMemoryInteractionBackend> backend =
      control::testing::InMemoryInteractionBackend::make(loop, loop.clock());
  std::shared_ptr<control::testing::RecordingResponseHandler> responses =
      std::make_shared<control::testing::RecordingResponseHandler>();
  std::shared_ptr<control::PlanFileLoader> plans = control::PlanFileLoader::create(
      {loop, background, home.path(), [this] { return std::vector{home.path() / ".claude"}; }});
  PermissionDecision decision = PermissionDecision::allow;
  std::vector<std::string> visibleTools;
  std::vector<bool> answers;
};

TEST_F(InteractionRoad, TheUsersDecisionReachesTheAgentOnce) {
  const struct {
    PermissionDecision decision;
    int exitCode;
    std::string behavior;
  } cases[] = {{PermissionDecision::allow, 0, "allow"}, {PermissionDecision::deny, 2, "deny"}};
  for (const auto& c : cases) {
    decision = c.decision;
    answers.clear();
    platform::testing::CapturedLog log;
    const auto result =
        hook("claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"s-)" + c.behavior +
                                R"(","tool_name":"Bash","tool_input":{"command":"make"}})");
    EXPECT_EQ(result.exitCode, c.exitCode) << c.behavior << ": " << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes,
              R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":")" + c.behavior +
                  R"("}}})");
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "a second answer is refused";
    EXPECT_TRUE(log.contains("not sent")) << "and the refusal is logged";
  }
  EXPECT_EQ(visibleTools, (std::vector<std::string>{"Bash", "Bash"}));
  EXPECT_EQ(backend->rows().size(), 2u) << "each request was admitted and recorded";
}

}  // namespace
}  // namespace tovix::app
