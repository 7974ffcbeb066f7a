#include "control/interactions/interaction_request.h"

#include <gtest/gtest.h>

namespace tovix::control {
namespace {

using agents::AgentEvent;

TEST(InteractionRequestTest, CarriesTheEventsRequestFields) {
  const AgentEvent event({.hookEventName = "PermissionRequest",
                          .sessionId = "s1",
                          .cwd = "/home/a/work/app/",
                          .transcriptPath = "/home/a/.claude/projects/x/s1.jsonl",
                          .toolName = "Bash",
                          .toolInput = agents::AnyCodable::Map{{"command", agents::AnyCodable("ls")}},
                          .toolUseId = "tu1",
                          .source = "claude-code",
                          .agentId = "sub",
                          .terminalPid = 42},
                         platform::Date{100});
  const auto request = InteractionRequest::fromAgentEvent(event);
  EXPECT_EQ(request.id, event.id());
  EXPECT_EQ(request.receivedAt, 100);
  EXPECT_EQ(request.sessionId, "s1");
  EXPECT_EQ(request.agentId, "sub");
  EXPECT_EQ(request.toolName, "Bash");
  ASSERT_TRUE(request.toolInput);
  EXPECT_EQ(request.toolInput->at("command").stringValue(), "ls");
  EXPECT_EQ(request.toolUseId, "tu1");
  EXPECT_EQ(request.terminalPid, 42);
  EXPECT_EQ(request.projectDir, "/home/a/work/app/");
  EXPECT_EQ(request.projectName, "app");
  EXPECT_EQ(request.transcriptPath, event.transcriptPath());
  EXPECT_FALSE(request.title || request.message) << "no fallback texts are filled in";
  EXPECT_EQ(request.assistantDisplayName, "Claude Code");
}

TEST(InteractionRequestTest, ProjectFollowsTheWorkingFolder) {
  EXPECT_EQ(InteractionRequest::fromAgentEvent(AgentEvent({.hookEventName = "Stop", .cwd = "/"}, 0)).projectName, "/");
  const auto without = InteractionRequest::fromAgentEvent(AgentEvent({.hookEventName = "Stop"}, 0));
  EXPECT_FALSE(without.projectDir || without.projectName);
}

TEST(InteractionRequestTest, NamesTheAssistantFromItsClient) {
  struct Case {
    std::optional<std::string> source;
    std::string hook;
    std::string name;
    bool prefersNewestCodex;
  };
  const Case cases[] = {
      {"codex-cli", "Stop", "Codex", false},       {"codex-desktop", "Stop", "Codex", true},
      {"codex", "Stop", "Codex", false},           {"kimi-code", "Stop", "Kimi Code", false},
      {"grok-build", "Stop", "Grok Build", false}, {"opencode", "Stop", "OpenCode", false},
      {"cursor", "stop", "Cursor", false},         {"hermes", "Stop", "Hermes", false},
      {"somebody", "Stop", "Unknown Assistant", false},
      {std::nullopt, "Stop", "Claude Code", false}, {std::nullopt, "afterShellExecution", "Cursor", false},
  };
  for (const auto& c : cases) {
    const auto request =
        InteractionRequest::fromAgentEvent(AgentEvent({.hookEventName = c.hook, .source = c.source}, 0));
    EXPECT_EQ(request.assistantDisplayName, c.name) << c.source.value_or("(none)") << " " << c.hook;
    EXPECT_EQ(request.prefersNewestInteractiveCodexProcess, c.prefersNewestCodex) << c.source.value_or("(none)");
  }
}

}  // namespace
}  // namespace tovix::control
