#pragma once

#include <deque>

#include "agents/installers/hook_check.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "doctor/integration.h"
#include "platform/clock.h"

namespace tovix::doctor {

using DiagnosticsEntries = std::deque<HookDiagnostics::Entry>;

// Whether `entry` came from the hook agent `agentId` ("claude-code",
// "codex-cli" or "cursor"); entries of other agents never match.
bool matchesAgent(const HookDiagnostics::Entry& entry, std::string_view agentId);

// Row "real_hook_activity_<agent id>" for Claude Code, Codex or Cursor.
agents::HookCheck checkRealHookActivity(const DiagnosticsEntries& entries, const HookAgent& agent, platform::Date now);
// Rows "real_hook_activity_hermes" and "real_hook_activity_opencode".
agents::HookCheck checkHermesActivity(const DiagnosticsEntries& entries, platform::Date now);
agents::HookCheck checkOpenCodeActivity(const DiagnosticsEntries& entries, platform::Date now);

}  // namespace tovix::doctor
