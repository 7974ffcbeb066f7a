#include "agents/installers/hook_checks.h"

#include <system_error>

#include "agents/installers/local_binary_resolver.h"

namespace tovix::agents {

namespace {

using Status = HookCheck::Status;

}  // namespace

HookCheck HookChecks::checkBinaryInstalled() const {
  HookCheck check{.id = "binary_installed", .name = "Agent link", .canAutoFix = true};
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(program_.binaryPath(), error))) {
    check.status = Status::error;
    check.message = "Missing. Repair puts it back.";
  } else if (!LocalBinaryResolver::isExecutableFile(program_.binaryPath())) {
    check.status = Status::warning;
    check.message = "There, but it cannot run. Repair fixes it.";
  } else {
    check.message = "Installed, the small program your agents run to reach Tovix";
  }
  return check;
}

HookCheck HookChecks::checkBinaryUpToDate() const {
  HookCheck check{.id = "binary_current", .name = "Agent link version", .canAutoFix = true};
  switch (program_.freshness()) {
    case HookProgram::Freshness::noShippedCopy:
      check.status = Status::error;
      check.message = "Missing from this copy of Tovix. Install Tovix again.";
      check.canAutoFix = false;
      break;
    case HookProgram::Freshness::unknown:
      check.status = Status::warning;
      check.message = "Could not tell its version. Repair refreshes it.";
      break;
    case HookProgram::Freshness::older:
      check.status = Status::warning;
      check.message = "Older than this Tovix. Repair updates it.";
      break;
    case HookProgram::Freshness::current:
      check.message = "Up to date";
      break;
  }
  return check;
}

HookCheck HookChecks::checkHooksRegistered(const HookAgentConfig& agent, const std::string& idSuffix,
                                           const std::string& nameSuffix) const {
  HookCheck check{.id = "hooks_registered_" + agent.id + idSuffix,
                  .name = agent.displayName + " connection" + nameSuffix,
                  .canAutoFix = true};
  const auto hooks = installer_.readHooksMap(agent.settingsPath);
  const std::size_t total = agent.events.size();
  if (!hooks) {
    check.status = Status::error;
    check.message = "Not connected: nothing for Tovix in " + agent.settingsPath.string() + ". Repair connects it.";
    return check;
  }
  const std::size_t missing = installer_.editor().missingEvents(*hooks, agent);
  if (missing > 0) {
    check.status = missing == total ? Status::error : Status::warning;
    check.message = "Partly connected: " + std::to_string(missing) + " of " + std::to_string(total) +
                    " events missing. Repair fixes it.";
  } else {
    check.message = "Connected, all " + std::to_string(total) + " events";
  }
  return check;
}

std::vector<HookCheck> HookChecks::verifyClaude(const std::vector<ClaudeAccount>& extraAccounts) const {
  std::vector<HookCheck> checks{checkHooksRegistered(installer_.claude(), "", "")};
  for (const auto& account : extraAccounts)
    checks.push_back(checkHooksRegistered(HookAgentConfig::claudeAccount(account.configDir), "_" + account.id,
                                          " (" + account.label + ")"));
  return checks;
}

}  // namespace tovix::agents
