#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/analytics_service.h"
#include "focus/extension_installer.h"
#include "focus/extension_upgrader.h"
#include "focus/ide_status.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::focus {

// Per editor, whether the editor was found and carries the terminal-focus
// extension. Keeps "ideExtensionEnabled" in the application's defaults in
// line with what it finds, which terminal focusing reads before it uses the
// editors' extension links.
//
// Main thread only: the probe and the actions run on the background queue and
// every field changes on the main loop, which then signals `observe`rs.
class IDEExtensionStatusStore {
 public:
  enum class RefreshReason { startup, appsTabOpened, onboarding, installAction, uninstallAction, manual, retry };

  // The probe; called on the background queue.
  using StatusProvider = std::function<std::vector<IDEStatus>()>;

  static constexpr const char* runtimeGateKey = "ideExtensionEnabled";
  // An unforced refresh within this many seconds of the last start is dropped.
  static constexpr double kMinimumRefreshInterval = 1.0;

  // `installer` runs the actions and, without a `statusProvider`, the probe.
  IDEExtensionStatusStore(const ExtensionInstaller& installer, ExtensionUpgrader& upgrader,
                          platform::Defaults& appDefaults, diagnostics::AnalyticsService& analytics,
                          const platform::Clock& clock, platform::Executor& main, platform::WorkQueue& background,
                          StatusProvider statusProvider = nullptr);
  IDEExtensionStatusStore(const IDEExtensionStatusStore&) = delete;
  IDEExtensionStatusStore& operator=(const IDEExtensionStatusStore&) = delete;

  // The last probe's result, in the probe's order; empty until the first ends.
  const std::vector<IDEStatus>& statuses() const { return statuses_; }
  bool isRefreshing() const { return isRefreshing_; }
  std::optional<platform::Date> lastRefreshedAt() const { return lastRefreshedAt_; }
  // The reason of the last refresh that started.
  std::optional<RefreshReason> lastRefreshReason() const { return lastRefreshReason_; }

  // Calls `onChange` on the main loop after the fields change.
  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

  // Starts a probe unless one runs, or unless not `force`d and the last one
  // started less than a second ago. When it ends: with `syncRuntimeGate`, the
  // gate follows the result and the refresh is recorded; with
  // `upgradeIfInstalled` and the extension in some editor, the one-time
  // upgrade starts; unexpected probe failures are reported.
  void refresh(RefreshReason reason, bool force, bool syncRuntimeGate, bool upgradeIfInstalled);

  // Install into or remove from one editor (IDEStatus::command), or install
  // everywhere, on the background queue; then a forced refresh. A failure is
  // reported as an operational error and rethrown. Start them on the main loop.
  platform::Task<void> install(std::string command);
  platform::Task<void> uninstall(std::string command);
  platform::Task<void> installAll();

  // The gate a probe result sets: true when some editor has the extension,
  // false when every editor was asked and none has it, nothing otherwise
  // (no editor, or a failed probe without an installed one).
  static std::optional<bool> runtimeGateValue(const std::vector<IDEStatus>& statuses);

 private:
  void finishRefresh(std::vector<IDEStatus> result, RefreshReason reason, bool syncRuntimeGate,
                     bool upgradeIfInstalled);
  void syncRuntimeGate(const std::vector<IDEStatus>& statuses, RefreshReason reason);
  void reportProbeFailures(const std::vector<IDEStatus>& statuses, RefreshReason reason);
  platform::Task<void> runAction(std::string operation, std::string ideCommand, std::function<void()> action,
                                 RefreshReason refreshReason);

  ExtensionInstaller installer_;
  ExtensionUpgrader& upgrader_;
  platform::Defaults& appDefaults_;
  diagnostics::AnalyticsService& analytics_;
  const platform::Clock& clock_;
  platform::Executor& main_;
  platform::WorkQueue& background_;
  const StatusProvider statusProvider_;

  // On the clock's monotonic time.
  std::optional<double> lastRefreshStartedAt_;
  std::vector<IDEStatus> statuses_;
  bool isRefreshing_ = false;
  std::optional<platform::Date> lastRefreshedAt_;
  std::optional<RefreshReason> lastRefreshReason_;

  platform::Signal<> changed_;
  // Background work that ends after the store is gone changes nothing.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"IDEExtensionStatusStore"};
};

// "startup", "apps_tab_opened", "onboarding", "install_action",
// "uninstall_action", "manual", "retry".
std::string_view rawValue(IDEExtensionStatusStore::RefreshReason reason);

}  // namespace tovix::focus
