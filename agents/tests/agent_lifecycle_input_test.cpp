#include "agents/agent_lifecycle_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "platform/defaults.h"
#include "platform/manual_loop.h"
#include "platform/notification_center.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents {
namespace {

using InputKind = AgentLifecycleInput::Kind;

TEST(AgentLifecycleInputKind, FollowsTheHookNameAndStopReason) {
  const struct {
    const char* hook;
    std::optional<std::string> reason;
    InputKind kind;
  } cases[] = {
      {"Stop", std::nullopt, InputKind::completed},
      {"Stop", "end_turn", InputKind::completed},
      {"Stop", "interrupted", InputKind::interrupted},
      {"Stop", "Interrupted", InputKind::completed},
      {"Interrupt", std::nullopt, InputKind::interrupted},
      {"StopFailure", "interrupted", InputKind::failed},
      {"StopCancelled", std::nullopt, InputKind::other},
      {"SessionEnd", std::nullopt, InputKind::other},
      {"stop", std::nullopt, InputKind::other},
      {"", std::nullopt, InputKind::other},
  };
  for (const auto& c : cases) {
    const AgentEvent event({.hookEventName = c.hook, .reason = c.reason}, 0.0);
    EXPECT_EQ(AgentLifecycleInput::kindFor(event), c.kind) << c.hook << " " << c.reason.value_or("<none>");
  }
}

class AgentLifecycleInputTest : public ::testing::Test {
 protected:
  AgentLifecycleInput input(AgentEvent::Fields fields, std::optional<std::string> sourceId = std::nullopt,
                            bool hasActivePermissionRequest = false) {
    return AgentLifecycleInput::fromAgentEvent(AgentEvent(std::move(fields), 0.0), sourceId,
                                               hasActivePermissionRequest, registry);
  }

  platform::testing::TempFolder folder;
  const std::string home = (folder / "home").string();
  platform::ManualLoop loop;
  platform::Defaults defaults{folder / "app.json", loop.clock()};
  platform::NotificationCenter center;
  ClaudeAccountRegistry registry{defaults, home, center};
};

TEST_F(AgentLifecycleInputTest, FillsEveryFieldFromTheEvent) {
  const auto filled = input({.hookEventName = "Stop",
                             .sessionId = "s1",
                             .cwd = "/work/shop/",
                             .transcriptPath = home + "/.claude/projects/-work-shop/s1.jsonl",
                             .source = "claude-code"},
                            std::nullopt, true);
  EXPECT_EQ(filled, (AgentLifecycleInput{InputKind::completed, "s1", "claude-code", "shop", true, std::nullopt}));

  const auto bare = input({.hookEventName = "Notification"});
  EXPECT_EQ(bare, (AgentLifecycleInput{InputKind::other, "unknown-session", "agent-lifecycle", std::nullopt, false,
                                       std::nullopt}));
  // An empty working folder names no project.
  EXPECT_EQ(input({.hookEventName = "Stop", .cwd = ""}).projectName, std::nullopt);
}

TEST_F(AgentLifecycleInputTest, SourceFallsBackFromCallerToEventToAgent) {
  const struct {
    std::optional<std::string> sourceId;
    std::optional<std::string> eventSource;
    std::optional<std::string> agentId;
    std::string source;
  } cases[] = {
      {"codex", "claude-code", "agent-1", "codex"},
      {"", "claude-code", std::nullopt, ""},
      {std::nullopt, "claude-code", "agent-1", "claude-code"},
      {std::nullopt, std::nullopt, "agent-1", "agent-1"},
      {std::nullopt, std::nullopt, std::nullopt, "agent-lifecycle"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(input({.hookEventName = "Stop", .source = c.eventSource, .agentId = c.agentId}, c.sourceId).source,
              c.source);
  }
}

TEST_F(AgentLifecycleInputTest, BadgeNamesTheTranscriptsAccountOnceSeveralExist) {
  const AgentEvent::Fields onDefault{.hookEventName = "Stop", .transcriptPath = home + "/.claude/projects/a/s.jsonl"};
  EXPECT_EQ(input(onDefault).accountBadge, std::nullopt);

  registry.persist({{"w", "Work", home + "/work", "shu"}});
  EXPECT_EQ(input(onDefault).accountBadge, (ClaudeAccountRegistry::Badge{"Default", "daidai"}));
  EXPECT_EQ(input({.hookEventName = "Stop", .transcriptPath = home + "/work/projects/a/s.jsonl"}).accountBadge,
            (ClaudeAccountRegistry::Badge{"Work", "shu"}));
  EXPECT_EQ(input({.hookEventName = "Stop"}).accountBadge, std::nullopt);
}

}  // namespace
}  // namespace tovix::agents
