#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "agents/claude_account_registry.h"
#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/agent_system_app.h"

namespace tovix::apps::testing {

// An executable file at `path`, with its folders.
void installProgram(const std::filesystem::path& path);
// The programs of the six agents that look for theirs, in `home`.
void installAgentPrograms(const std::filesystem::path& home);

// The seven agent apps in their order of registration, finding programs
// only under `home` (an empty PATH) and Codex's sessions under
// `home`/.codex/sessions.
std::vector<std::shared_ptr<AgentSystemApp>> makeAgentApps(const agents::ClaudeAccountRegistry& accounts,
                                                           const std::filesystem::path& home);

}  // namespace tovix::apps::testing
