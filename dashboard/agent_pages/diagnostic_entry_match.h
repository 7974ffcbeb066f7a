#pragma once

#include "agents/agent_source.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"

namespace tovix::agents {

// Whether a hook diagnostics entry came from the agent family: its client
// kind and source, lower-cased, name the plug-in agents ("opencode" or
// "open-code" for OpenCode, "hermes" for Hermes). Entries of the hook
// agents are not told apart here, so any other family answers false.
bool diagnosticEntryMatches(const doctor::HookDiagnostics::Entry& entry, AgentSource source);

}  // namespace tovix::agents
