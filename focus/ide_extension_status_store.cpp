#include "focus/ide_extension_status_store.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "focus/extension_error.h"
#include "platform/background.h"
#include "platform/enum_names.h"
#include "platform/log.h"

namespace tovix::focus {

namespace {

using Reason = IDEExtensionStatusStore::RefreshReason;
using Kind = IDEStatus::ProbeFailure::Kind;

constexpr auto kReasonNames = platform::enumNames<Reason>({
    {Reason::startup, "startup"},
    {Reason::appsTabOpened, "apps_tab_opened"},
    {Reason::onboarding, "onboarding"},
    {Reason::installAction, "install_action"},
    {Reason::uninstallAction, "uninstall_action"},
    {Reason::manual, "manual"},
    {Reason::retry, "retry"},
});

// An action's failure as an operational error, named after the error's kind.
diagnostics::OperationalError operationalError(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ExtensionError& error) {
    return {"ExtensionInstaller.ExtensionError", error.what()};
  } catch (const agents::SafeProcessRunner::Failure& error) {
    return {"SafeProcessRunner.Failure", error.what()};
  } catch (const std::filesystem::filesystem_error& error) {
    return {"FileSystemError", error.what()};
  } catch (const std::exception& error) {
    return {"Error", error.what()};
  } catch (...) {
    return {"Error", "unknown error"};
  }
}

// Probe failures that point at something wrong with the editor or with us;
// slow or refusing editors are the editors' business.
bool isReported(Kind kind) {
  return kind == Kind::notExecutable || kind == Kind::launchFailed || kind == Kind::unexpected;
}

}  // namespace

std::string_view rawValue(IDEExtensionStatusStore::RefreshReason reason) { return kReasonNames.name(reason); }

IDEExtensionStatusStore::IDEExtensionStatusStore(const ExtensionInstaller& installer, ExtensionUpgrader& upgrader,
                                                 platform::Defaults& appDefaults,
                                                 diagnostics::AnalyticsService& analytics,
                                                 const platform::Clock& clock, platform::Executor& main,
                                                 platform::WorkQueue& background, StatusProvider statusProvider)
    : installer_(installer),
      upgrader_(upgrader),
      appDefaults_(appDefaults),
      analytics_(analytics),
      clock_(clock),
      main_(main),
      background_(background),
      statusProvider_(statusProvider ? std::move(statusProvider)
                                     : StatusProvider([installer] { return installer.allIDEStatuses(); })) {}

void IDEExtensionStatusStore::refresh(RefreshReason reason, bool force, bool syncRuntimeGate,
                                      bool upgradeIfInstalled) {
  sequence_.check();
  if (isRefreshing_) return;
  const double startedAt = clock_.uptime();
  if (!force && lastRefreshStartedAt_ && startedAt - *lastRefreshStartedAt_ < kMinimumRefreshInterval) return;

  lastRefreshStartedAt_ = startedAt;
  lastRefreshReason_ = reason;
  isRefreshing_ = true;
  changed_.emit();

  background_.post([provider = statusProvider_, &main = main_, entry = lifetime_.entry(), this, reason,
                    syncRuntimeGate, upgradeIfInstalled] {
    std::vector<IDEStatus> result;
    try {
      result = provider();
    } catch (const std::exception& error) {
      // A probe reports its problems per editor; one that throws finds nothing.
      platform::logLine("IDEExtensionStatusStore", std::string("Status probe failed: ") + error.what());
    }
    main.post([entry, this, result = std::move(result), reason, syncRuntimeGate, upgradeIfInstalled]() mutable {
      if (!entry.enter()) return;
      finishRefresh(std::move(result), reason, syncRuntimeGate, upgradeIfInstalled);
    });
  });
}

void IDEExtensionStatusStore::finishRefresh(std::vector<IDEStatus> result, RefreshReason reason,
                                            bool syncRuntimeGate, bool upgradeIfInstalled) {
  sequence_.check();
  statuses_ = std::move(result);
  lastRefreshedAt_ = clock_.now();
  isRefreshing_ = false;
  changed_.emit();

  if (syncRuntimeGate) this->syncRuntimeGate(statuses_, reason);
  if (upgradeIfInstalled && std::ranges::any_of(statuses_, &IDEStatus::isInstalled)) upgrader_.upgradeIfNeeded();
  reportProbeFailures(statuses_, reason);
}

std::optional<bool> IDEExtensionStatusStore::runtimeGateValue(const std::vector<IDEStatus>& statuses) {
  if (statuses.empty()) return std::nullopt;
  if (std::ranges::any_of(statuses, &IDEStatus::isInstalled)) return true;
  if (std::ranges::none_of(statuses, &IDEStatus::probeFailure)) return false;
  return std::nullopt;
}

void IDEExtensionStatusStore::syncRuntimeGate(const std::vector<IDEStatus>& statuses, RefreshReason reason) {
  if (statuses.empty()) return;
  if (const auto value = runtimeGateValue(statuses)) appDefaults_.set(runtimeGateKey, *value);

  const auto detected = std::ranges::count_if(statuses, &IDEStatus::isDetected);
  const auto installed = std::ranges::count_if(statuses, &IDEStatus::isInstalled);
  std::vector<std::string> failureKinds;
  for (const auto& status : statuses) {
    if (const auto* failure = status.probeFailure()) failureKinds.emplace_back(rawValue(failure->kind));
  }
  std::ranges::sort(failureKinds);
  const auto failed = failureKinds.size();

  analytics_.track(diagnostics::AnalyticsEvent::ideExtensionStatusRefreshed,
                   {
                       {"reason", rawValue(reason)},
                       {"detected_count", detected},
                       {"installed_count", installed},
                       {"failed_count", failed},
                       {"failure_kinds", failureKinds},
                       {"any_installed", installed > 0},
                   });
  platform::consoleLine("IDE extension status reason=" + std::string(rawValue(reason)) +
                        " detected=" + std::to_string(detected) + " installed=" + std::to_string(installed) +
                        " failed=" + std::to_string(failed));
}

void IDEExtensionStatusStore::reportProbeFailures(const std::vector<IDEStatus>& statuses, RefreshReason reason) {
  for (const auto& status : statuses) {
    const auto* failure = status.probeFailure();
    if (!failure || !isReported(failure->kind)) continue;
    analytics_.captureOperationalError({"IDEExtensionStatusError", failure->message}, "ide_extension_status_probe",
                                       {
                                           {"reason", rawValue(reason)},
                                           {"ide_command", status.command},
                                           {"ide_name", status.name},
                                           {"failure_kind", rawValue(failure->kind)},
                                       },
                                       clock_.now());
  }
}

platform::Task<void> IDEExtensionStatusStore::runAction(std::string operation, std::string ideCommand,
                                                        std::function<void()> action, RefreshReason refreshReason) {
  sequence_.check();
  const auto entry = lifetime_.entry();
  std::exception_ptr failure;
  try {
    co_await platform::runInBackground(background_, std::move(action));
  } catch (...) {
    failure = std::current_exception();
  }
  if (entry.enter()) {
    if (failure) {
      analytics_.captureOperationalError(operationalError(failure), operation, {{"ide_command", ideCommand}},
                                         clock_.now());
    } else {
      refresh(refreshReason, true, true, false);
    }
  }
  if (failure) std::rethrow_exception(failure);
}

platform::Task<void> IDEExtensionStatusStore::install(std::string command) {
  return runAction("ide_extension_install", command, [installer = installer_, command] { installer.install(command); },
                   RefreshReason::installAction);
}

platform::Task<void> IDEExtensionStatusStore::uninstall(std::string command) {
  return runAction("ide_extension_uninstall", command,
                   [installer = installer_, command] { installer.uninstall(command); },
                   RefreshReason::uninstallAction);
}

platform::Task<void> IDEExtensionStatusStore::installAll() {
  return runAction("ide_extension_install_all", "all", [installer = installer_] { installer.install(); },
                   RefreshReason::installAction);
}

}  // namespace tovix::focus
