#include "dashboard/agent_pages/agent_hooks_controller.h"

#include <algorithm>

#include "agents/agent_source.h"
#include "dashboard/agent_pages/agent_page_analytics.h"
#include "dashboard/agent_pages/installer_failure.h"
#include "dashboard/agent_pages/uninstall_action.h"

namespace tovix::agents {

namespace {

using dashboard::AgentConnectionDot;
using dashboard::AgentConnectionRowModel;
using dashboard::AgentRowAction;

}  // namespace

AgentHooksController::AgentHooksController(std::shared_ptr<HookInstallers> installers,
                                           diagnostics::AnalyticsService& analytics, AgentPagesStore& store)
    : installers_(std::move(installers)), analytics_(analytics), store_(store) {}

const std::vector<std::string>& AgentHooksController::hookAppIds() {
  static const std::vector<std::string> ids{"claude-code", "codex", "kimi-code", "grok-build", "cursor"};
  return ids;
}

std::optional<bool> AgentHooksController::readInstalled(const std::string& appId) const {
  auto& hooks = installers_->hooks();
  if (appId == "claude-code") return hooks.isRegistered(hooks.claude());
  if (appId == "codex") return hooks.isRegistered(hooks.codex());
  if (appId == "cursor") return hooks.isRegistered(hooks.cursor());
  if (appId == "kimi-code") return installers_->kimi().isRegistered();
  if (appId == "grok-build") return installers_->grok().isRegistered() && installers_->grok().isLeaderEnabled();
  return std::nullopt;
}

void AgentHooksController::refresh(const std::string& appId) {
  sequence_.check();
  const auto answer = readInstalled(appId);
  if (!answer) return;
  installed_[appId] = *answer;
  changed_.emit();
}

void AgentHooksController::runInstaller(const std::string& appId, bool install) const {
  auto& hooks = installers_->hooks();
  if (appId == "claude-code") {
    install ? hooks.install(hooks.claude()) : hooks.uninstall(hooks.claude());
  } else if (appId == "codex") {
    install ? hooks.install(hooks.codex()) : hooks.uninstall(hooks.codex());
  } else if (appId == "cursor") {
    install ? hooks.install(hooks.cursor()) : hooks.uninstall(hooks.cursor());
  } else if (appId == "kimi-code") {
    install ? installers_->kimi().install() : installers_->kimi().uninstall();
  } else if (appId == "grok-build") {
    install ? installers_->grok().install() : installers_->grok().uninstall();
  }
}

std::string AgentHooksController::connectionType(const std::string& appId) {
  if (appId == "grok-build") return "hooks_and_shared_leader";
  if (appId == "opencode") return "global_plugin";
  if (appId == "hermes") return "plugin";
  return "hooks";
}

void AgentHooksController::run(const std::string& appId, bool install, const std::string& action) {
  sequence_.check();
  if (errors_.erase(appId) > 0) changed_.emit();
  if (const auto failure = InstallerFailure::of([&] { runInstaller(appId, install); })) {
    errors_[appId] = failure->message;
    changed_.emit();
    trackAgentPageAction(analytics_, appId, connectionType(appId), action, "failure", {{"error_type", failure->type}});
    return;
  }
  refresh(appId);
  store_.appHealthSnapshotStore().refresh({appId}, diagnostics::AppHealthRefreshReason::installActionCompleted);
  trackAgentPageAction(analytics_, appId, connectionType(appId), action, "success",
                       {{"installed", isInstalled(appId)}});
}

void AgentHooksController::reinstall(const std::string& appId) {
  sequence_.check();
  run(appId, true, "reinstall");
  if (errors_.contains(appId)) return;
  if (const auto source = agentSourceForAppId(appId)) store_.clearHookHealthAlert(*source);
}

AgentHooksController::RowCopy AgentHooksController::copy(const std::string& appId, bool installed) {
  struct Texts {
    const char* title;
    const char* whenInstalled;
    const char* whenNotInstalled;
  };
  static const std::map<std::string, Texts> texts{
      {"claude-code",
       {"Hooks", "Installed at ~/.claude/settings.json.",
        "Connect CLI sessions, permissions, tools, and task events."}},
      {"codex",
       {"Hooks", "Installed at ~/.codex/hooks.json.",
        "Adds hook entries so Codex forwards events to Tovix. Older Codex installs are picked up automatically "
        "through session logs."}},
      {"kimi-code",
       {"Hooks", "Installed at ~/.kimi-code/config.toml. Permission decisions stay in Kimi Code.",
        "Adds Tovix hook entries. Tovix shows permission alerts and opens the terminal for approval."}},
      {"grok-build",
       {"Hooks and shared leader",
        "Installed at ~/.grok/hooks/tovix-desktop.json. Shared leader mode lets Tovix answer questions and approvals "
        "alongside the terminal.",
        "Adds a Tovix hook file and turns on Grok's shared leader, so questions and approvals can be answered next "
        "to the mascot."}},
      {"cursor",
       {"Hooks", "Installed at ~/.cursor/hooks.json. Cursor keeps questions and approvals in its own Agent panel.",
        "Adds hook entries so Cursor forwards Agent events to Tovix."}},
  };
  const auto found = texts.find(appId);
  if (found == texts.end()) return {"Hooks", ""};
  return {found->second.title, installed ? found->second.whenInstalled : found->second.whenNotInstalled};
}

AgentConnectionRowModel AgentHooksController::hooksRow(const std::string& appId, bool installed, bool needsAttention,
                                                       const std::string& agentName, const std::string& mascotName,
                                                       std::function<void()> reinstall, std::function<void()> toggle) {
  auto [title, subtitle] = copy(appId, installed);
  AgentConnectionRowModel row{.id = "hooks-" + appId, .title = std::move(title), .subtitle = std::move(subtitle)};
  if (!installed) {
    row.dot = AgentConnectionDot::notInstalled;
    row.actions.push_back({.title = "Install", .style = AgentRowAction::Primary{}, .perform = std::move(toggle)});
    return row;
  }
  row.dot = needsAttention ? AgentConnectionDot::partial : AgentConnectionDot::installed;
  if (needsAttention && reinstall) {
    row.actions.push_back({.title = "Reinstall", .style = AgentRowAction::Primary{}, .perform = std::move(reinstall)});
  }
  row.actions.push_back(uninstallAction(
      "Uninstall " + agentName + "'s hooks?",
      mascotName + " stops reacting to " + agentName + " until you install them again.", std::move(toggle)));
  return row;
}

std::optional<AgentConnectionRowModel> AgentHooksController::hooksRow(
    const std::string& appId, const std::string& agentName, const std::string& mascotName, bool needsAttention,
    std::function<void()> reinstall, std::function<void()> toggle) const {
  if (std::ranges::find(hookAppIds(), appId) == hookAppIds().end()) return std::nullopt;
  return hooksRow(appId, isInstalled(appId), needsAttention, agentName, mascotName, std::move(reinstall),
                  std::move(toggle));
}

bool AgentHooksController::isInstalled(const std::string& appId) const {
  const auto found = installed_.find(appId);
  return found != installed_.end() && found->second;
}

}  // namespace tovix::agents
