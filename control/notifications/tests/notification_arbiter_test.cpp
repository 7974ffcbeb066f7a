#include "control/notifications/notification_arbiter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::control {
namespace {

TEST(NotificationArbiter, TitleIsHermesThenProjectThenAgentName) {
  const struct {
    const char* source;
    std::optional<std::string> project;
    const char* title;
  } cases[] = {
      {"hermes", "shop", "Hermes"},
      {"hermes-agent", std::nullopt, "Hermes"},
      {"claude-code", "shop", "shop"},
      {"claude-code", std::nullopt, "Claude Code"},
      {"codex-desktop", std::nullopt, "Codex"},
      {"kimi-code", std::nullopt, "Kimi Code"},
      {"grok-build", std::nullopt, "Grok Build"},
      {"opencode", std::nullopt, "OpenCode"},
      {"cursor", std::nullopt, "Cursor"},
      {"agent-lifecycle", std::nullopt, "Project"},
      {"agent-lifecycle", "shop", "shop"},
      {"", std::nullopt, "Project"},
  };
  for (const auto& c : cases) {
    agents::AgentLifecycleInput input;
    input.source = c.source;
    input.projectName = c.project;
    EXPECT_EQ(NotificationArbiter::title(input), c.title) << c.source << " " << c.project.value_or("<none>");
  }
}

}  // namespace
}  // namespace tovix::control
