#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/installers/hook_check.h"
#include "doctor/doctor_installers.h"
#include "doctor/integration.h"

namespace tovix::doctor {

// The installation rows of one integration. Blocks on the installers' reads.
std::vector<agents::HookCheck> installChecks(Integration integration, const DoctorInstallers& installers);

// Row "claude_process" from the names of the running programs; none when the
// process list could not be read.
agents::HookCheck checkAgentProcess(const std::optional<std::set<std::string>>& runningNames);

}  // namespace tovix::doctor
