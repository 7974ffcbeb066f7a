#include "dashboard/agent_pages/claude_accounts_controller.h"

#include <exception>
#include <utility>

#include "agents/installers/hook_agent_config.h"
#include "dashboard/agent_pages/claude_account_color.h"
#include "dashboard/agent_pages/claude_account_home_path.h"
#include "dashboard/connect_rows/agent_connection_analytics.h"

namespace tovix::agents {

namespace {

using dashboard::AgentRowAction;

AgentRowAction::Destructive confirmation(std::string title, std::string message, std::string confirmLabel) {
  return {{.title = std::move(title), .message = std::move(message), .confirmLabel = std::move(confirmLabel)}};
}

}  // namespace

std::shared_ptr<ClaudeAccountsController> ClaudeAccountsController::create(Dependencies dependencies) {
  return std::shared_ptr<ClaudeAccountsController>(new ClaudeAccountsController(std::move(dependencies)));
}

ClaudeAccountsController::ClaudeAccountsController(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {
  state_.defaultAccount = dependencies_.registry.defaultAccount();
}

void ClaudeAccountsController::setShowsAddSheet(bool shows) {
  sequence_.check();
  State next = state_;
  next.showsAddSheet = shows;
  update(std::move(next));
}

void ClaudeAccountsController::refresh() {
  sequence_.check();
  auto& registry = dependencies_.registry;
  State next = state_;
  next.defaultAccount = registry.defaultAccount();
  next.extraAccounts = registry.extraAccounts();
  next.extraInstalled.clear();
  for (const auto& account : next.extraAccounts) {
    // A missing or unreadable settings file counts as not installed.
    next.extraInstalled[account.id] =
        dependencies_.hooks.isRegistered(HookAgentConfig::claudeAccount(account.configDir));
  }
  next.candidates = registry.discoverCandidates();
  update(std::move(next));
}

std::vector<AgentConnectionItem> ClaudeAccountsController::items(
    const std::optional<dashboard::AgentConnectionRowModel>& hooksRow, bool defaultInstalled,
    std::function<void()> toggleDefault, const std::string& mascotName,
    std::function<void(std::size_t, std::size_t)> addSheetOpened) {
  sequence_.check();
  std::vector<AgentConnectionItem> items;
  if (!state_.extraAccounts.empty()) {
    items.push_back({defaultRow(defaultInstalled, std::move(toggleDefault), mascotName)});
    for (const auto& account : state_.extraAccounts) items.push_back({extraRow(account, mascotName)});
  } else if (hooksRow) {
    items.push_back({*hooksRow});
  }
  for (const auto& path : state_.candidates) {
    items.push_back({ClaudeCandidateRowModel{
        .path = path,
        .ignore = whileAlive([path](ClaudeAccountsController& self) { self.ignore(path); }),
        .add = whileAlive([path](ClaudeAccountsController& self) {
          if (auto message = self.attemptAdd(path, ClaudeAccountAddSurface::cardFound)) self.setError(message);
        })}});
  }
  items.push_back({AgentConnectionItem::AddClaudeAccount{
      whileAlive([opened = std::move(addSheetOpened)](ClaudeAccountsController& self) {
        self.refresh();
        self.setShowsAddSheet(true);
        if (opened) opened(self.state_.extraAccounts.size(), self.state_.candidates.size());
      })}});
  return items;
}

ClaudeAccountRowModel ClaudeAccountsController::defaultRow(bool installed, std::function<void()> toggle,
                                                           const std::string& mascotName) {
  ClaudeAccountRowModel row = accountRow(state_.defaultAccount);
  row.subtitleIsWarning = !installed;
  if (installed) {
    row.subtitle = "Installed at ~/.claude/settings.json.";
    row.actions.push_back(
        {"Uninstall",
         confirmation("Uninstall the hooks of " + row.label + "?",
                      mascotName + " stops reacting to this Claude account until you install them again.", "Uninstall"),
         false, std::move(toggle)});
  } else {
    row.subtitle = "~/.claude/settings.json, hooks not installed.";
    row.actions.push_back({"Install", AgentRowAction::Primary{}, false, std::move(toggle)});
  }
  return row;
}

ClaudeAccountRowModel ClaudeAccountsController::extraRow(const Account& account, const std::string& mascotName) {
  const auto found = state_.extraInstalled.find(account.id);
  const bool installed = found != state_.extraInstalled.end() && found->second;
  ClaudeAccountRowModel row = accountRow(account);
  row.subtitle = claudeAccountHomePath(account.configDir, dependencies_.home) + "/settings.json" +
                 (installed ? "" : ", hooks missing");
  row.subtitleIsWarning = !installed;
  if (!installed) {
    row.actions.push_back({"Reinstall", AgentRowAction::Secondary{}, false,
                           whileAlive([account](ClaudeAccountsController& self) { self.reinstall(account); })});
  }
  row.actions.push_back(
      {"Remove",
       confirmation("Remove " + account.label + "?",
                    "Tovix removes its hooks and forgets this Claude account. " + mascotName + " stops reacting to it.",
                    "Remove"),
       false, whileAlive([account](ClaudeAccountsController& self) { self.remove(account); })});
  return row;
}

ClaudeAccountRowModel ClaudeAccountsController::accountRow(const Account& account) {
  const std::string id = account.id;
  return {.id = id,
          .label = account.label,
          .color = claudeAccountColor(account.colorName),
          .cycleColor = whileAlive([id](ClaudeAccountsController& self) {
            self.dependencies_.registry.cycleColor(id);
            self.refresh();
          }),
          .rename = [this, entry = lifetime_.entry(), id](const std::string& label) {
            if (!entry.enter()) return;
            dependencies_.registry.renameAccount(id, label);
            refresh();
          }};
}

std::optional<std::string> ClaudeAccountsController::attemptAdd(const std::string& path,
                                                                std::optional<ClaudeAccountAddSurface> surface) {
  sequence_.check();
  setError(std::nullopt);
  std::optional<std::string> failure;
  try {
    const Account account = dependencies_.registry.addAccount(path);
    dependencies_.hooks.installClaude(account.configDir);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  record("add", !failure, surface);
  refresh();
  return failure;
}

void ClaudeAccountsController::reinstall(const Account& account) {
  setError(std::nullopt);
  try {
    dependencies_.hooks.installClaude(account.configDir);
    record("reinstall", true);
  } catch (const std::exception& error) {
    setError(error.what());
    record("reinstall", false);
  }
  refresh();
}

void ClaudeAccountsController::remove(const Account& account) {
  setError(std::nullopt);
  bool removed = true;
  try {
    // Only the entries: the hooks-disabled flag belongs to the default
    // account, whose launch re-sync must go on.
    dependencies_.hooks.removeHooks(HookAgentConfig::claudeAccount(account.configDir));
  } catch (const std::exception& error) {
    setError(error.what());
    removed = false;
  }
  dependencies_.registry.removeAccount(account.id);
  record("remove", removed);
  refresh();
}

void ClaudeAccountsController::ignore(const std::string& path) {
  dependencies_.registry.ignoreCandidate(path);
  record("ignore_scanned", true);
  refresh();
}

std::optional<std::string> ClaudeAccountsController::browse() const {
  if (!dependencies_.chooseFolder) return std::nullopt;
  return dependencies_.chooseFolder({.startFolder = dependencies_.home,
                                     .message = "Choose the folder this account uses (its CLAUDE_CONFIG_DIR)",
                                     .confirmLabel = "Add Account"});
}

diagnostics::AnalyticsProperties ClaudeAccountsController::analyticsProperties(
    const std::string& action, const std::string& result, std::size_t accountCount,
    std::optional<ClaudeAccountAddSurface> surface) {
  diagnostics::AnalyticsProperties extra{{"account_count", accountCount}};
  if (surface) extra["surface"] = std::string(rawValue(*surface));
  return dashboard::AgentConnectionAnalytics::properties(kAppId, kConnectionType, action, result,
                                                        dashboard::AgentConnectionAnalytics::kAgentPage, extra);
}

void ClaudeAccountsController::setError(std::optional<std::string> error) {
  State next = state_;
  next.error = std::move(error);
  update(std::move(next));
}

void ClaudeAccountsController::record(const std::string& action, bool succeeded,
                                      std::optional<ClaudeAccountAddSurface> surface) {
  dependencies_.analytics.track(
      diagnostics::AnalyticsEvent::appConnectionAction,
      analyticsProperties(action, succeeded ? "success" : "failure", dependencies_.registry.extraAccounts().size(),
                          surface));
}

std::function<void()> ClaudeAccountsController::whileAlive(std::function<void(ClaudeAccountsController&)> work) {
  return [this, entry = lifetime_.entry(), work = std::move(work)] {
    if (entry.enter()) work(*this);
  };
}

void ClaudeAccountsController::update(State state) {
  if (state == state_) return;
  state_ = std::move(state);
  changed_.emit();
}

}  // namespace tovix::agents
