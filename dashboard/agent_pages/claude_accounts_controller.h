#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "agents/installers/hook_installer.h"
#include "dashboard/agent_pages/agent_connection_item.h"
#include "dashboard/agent_pages/claude_account_add_surface.h"
#include "diagnostics/analytics_properties.h"
#include "diagnostics/analytics_service.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::agents {

// Behind the Claude Code page's list of Claude accounts: reads the registered
// accounts, whether each extra account's settings hold the hook entries and
// which folders of the home folder look like unregistered accounts; builds the
// list's lines and carries out their actions, recording one analytics event
// per action. Hook files are edited synchronously, as the page expects.
//
// Main thread only. Callbacks placed in lines do nothing once the controller is gone.
class ClaudeAccountsController {
 public:
  using Account = ClaudeAccountRegistry::Account;

  // What the folder chooser shows.
  struct FolderRequest {
    std::filesystem::path startFolder;
    std::string message;
    std::string confirmLabel;
  };

  struct Dependencies {
    ClaudeAccountRegistry& registry;
    HookInstaller& hooks;
    diagnostics::AnalyticsService& analytics;
    std::filesystem::path home;
    // A modal chooser of one folder (hidden ones shown); nothing when the
    // user cancels.
    std::function<std::optional<std::string>(const FolderRequest&)> chooseFolder;
  };

  static constexpr const char* kAppId = "claude-code";
  static constexpr const char* kConnectionType = "hooks_extra_account";

  static std::shared_ptr<ClaudeAccountsController> create(Dependencies dependencies);

  const Account& defaultAccount() const { return state_.defaultAccount; }
  const std::vector<Account>& extraAccounts() const { return state_.extraAccounts; }
  // Whether each extra account's settings file holds the hook entries, by id.
  const std::map<std::string, bool>& extraInstalled() const { return state_.extraInstalled; }
  // Unregistered, unignored folders of the home folder that look like Claude
  // configuration folders, sorted.
  const std::vector<std::string>& candidates() const { return state_.candidates; }
  // The last failed action started from a line.
  const std::optional<std::string>& error() const { return state_.error; }
  bool showsAddSheet() const { return state_.showsAddSheet; }
  void setShowsAddSheet(bool shows);
  // Fires after every change of the state above.
  platform::Signal<>& changed() { return changed_; }

  // Reloads everything from the registry and the file system.
  void refresh();

  // The page's lines: with extra accounts, the default account's line and one
  // per extra account; otherwise `hooksRow` when given. Then the found
  // folders, then the line that opens the add sheet, which reports the counts
  // of extra accounts and found folders to `addSheetOpened`.
  std::vector<AgentConnectionItem> items(const std::optional<dashboard::AgentConnectionRowModel>& hooksRow,
                                         bool defaultInstalled, std::function<void()> toggleDefault,
                                         const std::string& mascotName,
                                         std::function<void(std::size_t, std::size_t)> addSheetOpened);

  // Registers the folder and installs its hooks; the message of what failed,
  // else nothing. An account whose hooks failed stays registered.
  std::optional<std::string> attemptAdd(const std::string& path, std::optional<ClaudeAccountAddSurface> surface);
  // Asks the user for an account's folder.
  std::optional<std::string> browse() const;

  static diagnostics::AnalyticsProperties analyticsProperties(const std::string& action, const std::string& result,
                                                              std::size_t accountCount,
                                                              std::optional<ClaudeAccountAddSurface> surface);

 private:
  struct State {
    Account defaultAccount;
    std::vector<Account> extraAccounts;
    std::map<std::string, bool> extraInstalled;
    std::vector<std::string> candidates;
    std::optional<std::string> error;
    bool showsAddSheet = false;
    bool operator==(const State&) const = default;
  };

  explicit ClaudeAccountsController(Dependencies dependencies);

  ClaudeAccountRowModel defaultRow(bool installed, std::function<void()> toggle, const std::string& mascotName);
  ClaudeAccountRowModel extraRow(const Account& account, const std::string& mascotName);
  // The colour, rename and name fields every account line shares.
  ClaudeAccountRowModel accountRow(const Account& account);
  void reinstall(const Account& account);
  void remove(const Account& account);
  void ignore(const std::string& path);
  void setError(std::optional<std::string> error);
  void record(const std::string& action, bool succeeded, std::optional<ClaudeAccountAddSurface> surface = {});
  // `work` run on this controller while it still exists.
  std::function<void()> whileAlive(std::function<void(ClaudeAccountsController&)> work);
  void update(State state);

  Dependencies dependencies_;
  State state_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"ClaudeAccountsController"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::agents
