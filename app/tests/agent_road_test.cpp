#include <string>
#include <vector>

#include "app/tests/agent_road_fixture.h"

namespace tovix::app {
namespace {

using agents::AgentEvent;
using agents::AgentSession;
using agents::AgentSource;

class AgentRoad : public AgentRoadFixture {
 protected:
  // Every request is allowed at once.
  platform::Task<void> takeInteraction(control::ConnectorInteraction interaction) override {
    interactions.push_back(interaction.request.toolName.value_or("-"));
    interaction.transport->sendDecision(control::PermissionDecision::allow);
    co_return;
  }
  AgentSession::Phase phaseOf(const std::string& id) const { return session(id)->phase; }

  std::vector<std::string> interactions;
};

TEST_F(AgentRoad, AClaudeCodeTurnBecomesASessionOnDisk) {
  const std::string session = R"("session_id":"s1","cwd":"/home/a/work/app")";
  const struct {
    std::string hook;
    AgentSession::Phase phase;
  } steps[] = {
      {"SessionStart", AgentSession::Phase::idle},
      {"UserPromptSubmit", AgentSession::Phase::running},
      {"PreToolUse", AgentSession::Phase::running},
      {"Stop", AgentSession::Phase::idle},
  };
  for (const auto& step : steps) {
    const auto* existing = this->session("s1");
    const auto before = existing ? existing->eventCount : 0;
    const auto result = hook("claude-code", R"({"hook_event_name":")" + step.hook + R"(",)" + session +
                                                R"(,"tool_name":"Read"})");
    EXPECT_EQ(result.exitCode, 0) << step.hook << ": " << result.standardError.bytes;
    EXPECT_EQ(result.standardOutput.bytes, "");
    ASSERT_TRUE(pumpUntil([&] { return this->session("s1") && this->session("s1")->eventCount > before; }))
        << step.hook;
    EXPECT_EQ(phaseOf("s1"), step.phase) << step.hook;
  }
  const auto* recorded = this->session("s1");
  EXPECT_EQ(recorded->agentSource, AgentSource::claudeCode);
  EXPECT_EQ(recorded->projectName, "app");
  EXPECT_EQ(recorded->status, AgentSession::Status::active);

  const auto onDisk = agents::SessionsFile(storage).load();
  ASSERT_EQ(onDisk.size(), 1u);
  EXPECT_EQ(onDisk[0].id, "s1");
  EXPECT_EQ(onDisk[0].phase, AgentSession::Phase::idle);
  EXPECT_EQ(onDisk[0].eventCount, 4);
}

TEST_F(AgentRoad, AClaudeCodePermissionRequestIsAnsweredThroughItsInteraction) {
  const auto result = hook("claude-code", R"({"hook_event_name":"PermissionRequest","session_id":"s2","tool_name":"Bash"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes,
            R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest","decision":{"behavior":"allow"}}})");
  EXPECT_EQ(interactions, std::vector<std::string>{"Bash"});
  EXPECT_EQ(phaseOf("s2"), AgentSession::Phase::running) << "the request itself is recorded first";
}

TEST_F(AgentRoad, ACodexPermissionRequestIsLeftToCodexItself) {
  const auto result = hook("codex-cli", R"({"hook_event_name":"PermissionRequest","session_id":"c1","tool_name":"shell"})");
  EXPECT_EQ(result.exitCode, 0) << result.standardError.bytes;
  EXPECT_EQ(result.standardOutput.bytes, "") << "the empty 200 hands the prompt back";
  EXPECT_EQ(interactions, std::vector<std::string>{"shell"}) << "the user was still offered the terminal";
  EXPECT_EQ(session("c1")->agentSource, AgentSource::codex);
}

TEST_F(AgentRoad, CursorHooksAreTranslatedAndItsStopEndsTheSession) {
  const std::string session = R"("conversation_id":"k1","cwd":"/home/a/site")";
  for (const char* name : {"sessionStart", "beforeSubmitPrompt"}) {
    const auto result = hook("cursor", R"({"hook_event_name":")" + std::string(name) + R"(",)" + session + "}");
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.standardError.bytes;
  }
  ASSERT_TRUE(pumpUntil([&] { return this->session("k1") && this->session("k1")->eventCount == 2; }));
  EXPECT_EQ(phaseOf("k1"), AgentSession::Phase::running);
  EXPECT_EQ(this->session("k1")->agentSource, AgentSource::cursor);

  EXPECT_EQ(hook("cursor", R"({"hook_event_name":"stop",)" + session + "}").exitCode, 0);
  ASSERT_TRUE(pumpUntil([&] { return this->session("k1")->status == AgentSession::Status::ended; }));
  EXPECT_EQ(agents::SessionsFile(storage).load().front().status, AgentSession::Status::ended);
}

}  // namespace
}  // namespace tovix::app
