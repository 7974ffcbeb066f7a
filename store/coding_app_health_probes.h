#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "agents/installers/hook_checks.h"
#include "agents/installers/hook_installers.h"
#include "store/agent_plugin_installers.h"
#include "diagnostics/app_health_probe.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"

namespace tovix::store {

// The health probes of the seven coding agents, in the order the agent list
// shows them: Claude Code, Codex, Kimi Code, Grok Build, OpenCode, Cursor,
// Hermes. They ask the installers whether Tovix's hooks or plugin are in
// place and the agents' programs for their versions; they block, so the
// snapshot store runs them on its background queue.
class CodingAppHealthProbes {
 public:
  struct Sources {
    std::shared_ptr<agents::HookInstallers> hookInstallers;
    std::shared_ptr<AgentPluginInstallers> pluginInstallers;
    // The extra Claude Code accounts; called on the probe's thread.
    std::function<std::vector<agents::HookChecks::ClaudeAccount>()> extraClaudeAccounts;
    // Where Codex keeps its session logs.
    std::filesystem::path codexSessionsRoot;
    // Whether a real Hermes event reached the server lately; called on the
    // probe's thread.
    std::function<bool()> hermesHookSeen;
    const platform::Clock& clock;
  };

  CodingAppHealthProbes() = delete;
  static std::vector<std::shared_ptr<diagnostics::AppHealthProbe>> create(const Sources& sources);

  // Whether `entries` (newest first) hold a decoded Hermes event that is not
  // one of the connection doctor's test events.
  static bool showsHermesEvent(const std::deque<doctor::HookDiagnostics::Entry>& entries);
};

}  // namespace tovix::store
