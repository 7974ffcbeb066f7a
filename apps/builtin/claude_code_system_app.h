#pragma once

#include "apps/builtin/agent_system_app.h"

namespace tovix::apps {

// The app of Claude Code, which is always available.
class ClaudeCodeSystemApp final : public AgentSystemApp {
 public:
  static constexpr const char* kId = "claude-code";

  explicit ClaudeCodeSystemApp(const agents::ClaudeAccountRegistry& accounts);
};

}  // namespace tovix::apps
