#pragma once

#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/agent_system_app.h"

namespace tovix::apps {

// The app of Cursor: available while its program is installed.
class CursorSystemApp final : public AgentSystemApp {
 public:
  static constexpr const char* kId = "cursor";

  // `programs` finds the agent's program.
  CursorSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs);
  bool isAvailable() const override;

 private:
  agents::LocalBinaryResolver programs_;
};

}  // namespace tovix::apps
