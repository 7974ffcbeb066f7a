#include "doctor/install_checks.h"

#include <array>
#include <string_view>
#include <utility>

namespace tovix::doctor {

std::vector<agents::HookCheck> installChecks(Integration integration, const DoctorInstallers& installers) {
  if (integration == Integration::grokBuild) {
    if (!installers.grokConnected) return {};
    agents::HookCheck row{.id = "hooks_registered_grok-build", .name = "Grok Build connection", .canAutoFix = true};
    if (installers.grokConnected()) {
      row.message = "Connected, and answers from Tovix are on";
    } else {
      row.status = agents::HookCheck::Status::error;
      row.message = "Not fully connected. Repair connects it.";
    }
    return {row};
  }
  if (!installers.verify) return {};
  return installers.verify(integration);
}

agents::HookCheck checkAgentProcess(const std::optional<std::set<std::string>>& runningNames) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> table = {{
      {"claude", "Claude Code"},
      {"codex", "Codex"},
      {"kimi", "Kimi Code"},
      {"opencode", "OpenCode"},
      {"hermes", "Hermes"},
  }};
  std::string running;
  for (const auto& [process, title] : table) {
    if (!runningNames || !runningNames->contains(std::string(process))) continue;
    running += (running.empty() ? "" : ", ") + std::string(title);
  }
  agents::HookCheck row{.id = "claude_process", .name = "Agents running now", .canAutoFix = false};
  if (running.empty()) {
    row.status = agents::HookCheck::Status::warning;
    row.message = "No Claude Code, Codex, Kimi Code, OpenCode or Hermes running right now";
  } else {
    row.message = "Running: " + running;
  }
  return row;
}

}  // namespace tovix::doctor
