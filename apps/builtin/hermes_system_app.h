#pragma once

#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/agent_system_app.h"

namespace tovix::apps {

// The app of Hermes: available while its program is installed.
class HermesSystemApp final : public AgentSystemApp {
 public:
  static constexpr const char* kId = "hermes";

  // `programs` finds the agent's program.
  HermesSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs);
  bool isAvailable() const override;

 private:
  agents::LocalBinaryResolver programs_;
};

}  // namespace tovix::apps
