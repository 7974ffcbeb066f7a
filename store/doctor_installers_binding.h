#pragma once

#include <memory>

#include "agents/installers/hook_installers.h"
#include "store/agent_plugin_installers.h"
#include "store/claude_accounts_snapshot.h"
#include "doctor/doctor_installers.h"

namespace tovix::store {

// The doctor's view of the program's installers: its rows come from their
// verification, its repairs are their installs. The functions keep what they
// use alive, as the doctor calls them on background threads.
doctor::DoctorInstallers bindDoctorInstallers(std::shared_ptr<agents::HookInstallers> hooks,
                                              std::shared_ptr<AgentPluginInstallers> plugins,
                                              std::shared_ptr<const ClaudeAccountsSnapshot> claudeAccounts);

}  // namespace tovix::store
