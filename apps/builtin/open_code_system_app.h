#pragma once

#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/agent_system_app.h"

namespace tovix::apps {

// The app of OpenCode: available while its program is installed.
class OpenCodeSystemApp final : public AgentSystemApp {
 public:
  static constexpr const char* kId = "opencode";

  // `programs` finds the agent's program.
  OpenCodeSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs);
  bool isAvailable() const override;

 private:
  agents::LocalBinaryResolver programs_;
};

}  // namespace tovix::apps
