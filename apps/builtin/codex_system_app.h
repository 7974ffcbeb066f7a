#pragma once

#include <filesystem>

#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/agent_system_app.h"

namespace tovix::apps {

// The app of Codex: available while the "codex" program or Codex's sessions
// folder is there.
class CodexSystemApp final : public AgentSystemApp {
 public:
  static constexpr const char* kId = "codex";

  // `programs` finds the "codex" program; `sessionsRoot` is Codex's sessions folder.
  CodexSystemApp(const agents::ClaudeAccountRegistry& accounts, agents::LocalBinaryResolver programs,
                 std::filesystem::path sessionsRoot);
  bool isAvailable() const override;

 private:
  agents::LocalBinaryResolver programs_;
  std::filesystem::path sessionsRoot_;
};

}  // namespace tovix::apps
