#include "dashboard/agent_pages/agent_plugin_controller.h"

#include <algorithm>
#include <cmath>

#include "agents/agent_source.h"
#include "dashboard/agent_pages/agent_hooks_controller.h"
#include "dashboard/agent_pages/agent_page_analytics.h"
#include "dashboard/agent_pages/diagnostic_entry_match.h"
#include "dashboard/agent_pages/uninstall_action.h"

namespace tovix::agents {

namespace {

using dashboard::AgentConnectionDot;
using dashboard::AgentRowAction;

constexpr const char* kOpenCode = "opencode";
constexpr const char* kHermes = "hermes";
constexpr const char* kHermesCommand = "hermes plugins enable tovix";
constexpr const char* kHermesPartly =
    "Partly installed. Uninstall to remove the plugin files, its config entry and the token file, then install again.";

}  // namespace

AgentPluginController::AgentPluginController(Dependencies dependencies) : deps_(std::move(dependencies)) {}

const std::vector<std::string>& AgentPluginController::pluginAppIds() {
  static const std::vector<std::string> ids{kOpenCode, kHermes};
  return ids;
}

std::function<void()> AgentPluginController::weakly(std::function<void(AgentPluginController&)> action) const {
  return [weak = std::weak_ptr(self_), action = std::move(action)] {
    if (const auto self = weak.lock()) action(**self);
  };
}

void AgentPluginController::refresh(const std::string& appId) {
  sequence_.check();
  if (appId == kOpenCode) {
    openCode_ = deps_.openCode->status();
  } else if (appId == kHermes) {
    hermes_ = deps_.hermes->status();
  } else {
    return;
  }
  changed_.emit();
  refreshLatestEvent(appId);
}

void AgentPluginController::refreshLatestEvent(const std::string& appId) {
  sequence_.check();
  const auto source = agentSourceForAppId(appId);
  if (!source) return;
  const auto& entries = deps_.hookDiagnostics.entries();
  const auto found = std::ranges::find_if(entries, [&](const Entry& entry) {
    return entry.stage == "local_server_decode" && entry.status == "decoded" &&
           !entry.sessionId.value_or("").starts_with("doctor-test-") && diagnosticEntryMatches(entry, *source);
  });
  if (found != entries.end()) {
    latestEvents_[appId] = *found;
  } else {
    latestEvents_.erase(appId);
  }
  changed_.emit();
}

std::string AgentPluginController::latestEventText(const std::string& appId) const {
  const auto found = latestEvents_.find(appId);
  if (found == latestEvents_.end()) return "Waiting";
  return ageText(found->second.receivedAt, deps_.clock.now()) + " ago";
}

std::string AgentPluginController::ageText(platform::Date since, platform::Date now) {
  const auto seconds = static_cast<long long>(std::max(0.0, std::floor(now - since)));
  if (seconds <= 59) return std::to_string(seconds) + " s";
  if (seconds <= 3599) return std::to_string(seconds / 60) + " min";
  return std::to_string(seconds / 3600) + " h";
}

AgentPluginController::Row AgentPluginController::pluginRow(const std::string& appId, const std::string& title,
                                                            const std::string& subtitle, AgentConnectionDot dot,
                                                            const std::string& installTitle, bool installDisabled,
                                                            const std::string& agentName, const std::string& mascotName,
                                                            std::function<void()> install,
                                                            std::function<void()> uninstall) const {
  Row row{.id = appId + "-plugin", .title = title, .subtitle = subtitle, .dot = dot, .isBusy = busy_.contains(appId)};
  if (dot != AgentConnectionDot::installed) {
    row.actions.push_back({.title = installTitle,
                           .style = AgentRowAction::Primary{},
                           .isDisabled = installDisabled,
                           .perform = std::move(install)});
  }
  if (dot != AgentConnectionDot::notInstalled) {
    row.actions.push_back(uninstallAction(
        "Uninstall the Tovix " + agentName + " plugin?",
        mascotName + " stops reacting to " + agentName + " until you install it again.", std::move(uninstall)));
  }
  return row;
}

AgentPluginController::Row AgentPluginController::tokenRow(bool isCurrent, const std::string& missingText,
                                                           std::function<void()> write) {
  Row row{.id = "token", .title = "API token file"};
  if (isCurrent) {
    row.subtitle = "Current token at ~/.tovix-desktop/http-api-token.";
    row.dot = AgentConnectionDot::installed;
    return row;
  }
  row.subtitle = missingText;
  row.dot = AgentConnectionDot::partial;
  row.actions.push_back({.title = "Write token", .style = AgentRowAction::Secondary{}, .perform = std::move(write)});
  return row;
}

AgentPluginController::Row AgentPluginController::eventRow(const std::string& appId, const std::optional<Entry>& latest,
                                                           const std::string& waitingText,
                                                           const std::string& agentName) const {
  Row row{.id = appId + "-events", .title = "Event check", .subtitle = waitingText};
  if (latest) {
    row.subtitle = "Last " + agentName + " event: " + latest->hookEventName.value_or("event") + ", " +
                   ageText(latest->receivedAt, deps_.clock.now()) + " ago.";
    row.dot = AgentConnectionDot::installed;
  }
  row.actions.push_back({.title = "Refresh",
                         .style = AgentRowAction::Secondary{},
                         .perform = weakly([appId](AgentPluginController& self) { self.refreshLatestEvent(appId); })});
  return row;
}

std::function<void()> AgentPluginController::tokenWrite(const std::string& appId) const {
  const PluginTokenFile& tokenFile = appId == kOpenCode ? deps_.openCode->tokenFile() : deps_.hermes->tokenFile();
  // The installer is kept alive with its token file, so the write happens
  // even when the controller is gone.
  std::shared_ptr<const void> installer =
      appId == kOpenCode ? std::shared_ptr<const void>(deps_.openCode) : std::shared_ptr<const void>(deps_.hermes);
  const auto afterwards = weakly([appId](AgentPluginController& self) {
    self.refresh(appId);
    const bool current = appId == kOpenCode ? self.openCode_ && self.openCode_->tokenCurrent
                                            : self.hermes_ && self.hermes_->tokenCurrent;
    trackAgentPageAction(self.deps_.analytics, appId, "api_token", "write_token", current ? "success" : "failure");
  });
  return [installer, &tokenFile, afterwards] {
    // A failed write shows as a token that stays out of date.
    InstallerFailure::of([&] { tokenFile.write(); });
    afterwards();
  };
}

std::function<void()> AgentPluginController::bridgeRepair() const {
  const auto afterwards = weakly([](AgentPluginController& self) {
    self.refresh(kHermes);
    const bool current = self.deps_.store.localServer().isRuntimePortFileCurrent();
    trackAgentPageAction(self.deps_.analytics, kHermes, "local_bridge", "repair_bridge",
                         current ? "success" : "failure");
  });
  return [store = &deps_.store, afterwards] {
    const auto& server = store->localServer();
    if (server.lifecycleState() == server::LocalServer::LifecycleState::running) server.writeRuntimePortFile();
    afterwards();
  };
}

bool AgentPluginController::isOpenCodeComplete() const {
  return openCode_ && openCode_->openCodeAvailable && openCode_->pluginInstalled && openCode_->pluginCurrent &&
         openCode_->tokenCurrent;
}

bool AgentPluginController::isHermesComplete() const {
  return hermes_ && hermes_->hermesAvailable && hermes_->pluginFilesInstalled && hermes_->pluginCurrent &&
         hermes_->pluginEnabled && hermes_->tokenCurrent;
}

std::vector<AgentPluginController::Row> AgentPluginController::openCodeRows(const std::string& mascotName) const {
  if (!openCode_) return {};
  const bool installed = openCode_->pluginInstalled;
  const char* installsText =
      "Installs Tovix's plugin so OpenCode can send its events and wait for answers next to the mascot.";
  std::string subtitle = installsText;
  AgentConnectionDot dot = openCode_->tokenCurrent ? AgentConnectionDot::partial : AgentConnectionDot::notInstalled;
  if (isOpenCodeComplete()) {
    subtitle = "Installed for every OpenCode session at ~/.config/opencode/plugins/tovix-desktop.js.";
    dot = AgentConnectionDot::installed;
  } else if (installed) {
    subtitle =
        "The Tovix plugin is out of date or its API token changed. Repair the install before testing a new session.";
    dot = AgentConnectionDot::partial;
  }
  const std::string word = installed ? "repair" : "install";
  auto installer = deps_.openCode;
  const auto latest = latestEvents_.find(kOpenCode);
  return {
      pluginRow(kOpenCode, "Tovix OpenCode plugin", subtitle, dot, installed ? "Repair install" : "Install", false,
                "OpenCode", mascotName, weakly([word, installer](AgentPluginController& self) {
                  self.runOpenCode(word, [installer] { installer->install(); });
                }),
                weakly([installer](AgentPluginController& self) {
                  self.runOpenCode("uninstall", [installer] { installer->uninstall(); });
                })),
      tokenRow(openCode_->tokenCurrent, "Install or repair the plugin to refresh its local API token.",
               tokenWrite(kOpenCode)),
      eventRow(kOpenCode, latest == latestEvents_.end() ? std::nullopt : std::optional(latest->second),
               "Start an OpenCode session and send a message. This turns on when the plugin sends its first event.",
               "OpenCode"),
  };
}

std::vector<AgentPluginController::Row> AgentPluginController::hermesRows(const std::string& mascotName) const {
  if (!hermes_) return {};
  const bool bridged = deps_.store.localServer().isRuntimePortFileCurrent();
  const auto& s = *hermes_;

  Row cli{.id = "hermes-cli", .title = "Hermes CLI"};
  cli.subtitle =
      s.hermesAvailable ? "Found on this computer." : "Install Hermes Agent before turning on the Tovix plugin.";
  cli.dot = s.hermesAvailable ? AgentConnectionDot::installed : AgentConnectionDot::notInstalled;
  cli.actions.push_back({.title = "Check again",
                         .style = AgentRowAction::Secondary{},
                         .perform = weakly([](AgentPluginController& self) { self.checkHermesCLI(); })});

  std::string subtitle =
      "Copies the Tovix plugin, writes the local API token file and runs hermes plugins enable tovix.";
  AgentConnectionDot dot = AgentConnectionDot::notInstalled;
  if (isHermesComplete()) {
    subtitle = bridged ? "Installed and on at ~/.hermes/plugins/tovix. Waiting for a Hermes event to check the live "
                         "connection."
                       : "Installed and on at ~/.hermes/plugins/tovix, but the local bridge needs a repair before "
                         "Hermes can send events.";
    dot = AgentConnectionDot::installed;
  } else if (s.pluginFilesInstalled && !s.pluginCurrent) {
    subtitle = "The Tovix Hermes plugin is older than this app. Repair the install to update it.";
    dot = AgentConnectionDot::partial;
  } else if (s.pluginFilesInstalled || s.pluginEnabled || s.tokenCurrent) {
    subtitle = kHermesPartly;
    dot = AgentConnectionDot::partial;
  }
  const bool fresh = !s.pluginFilesInstalled && !s.pluginEnabled && !s.tokenCurrent;
  const std::string word = fresh ? "install" : "repair";
  auto installer = deps_.hermes;
  const auto latest = latestEvents_.find(kHermes);
  return {
      cli,
      pluginRow(kHermes, "Tovix Hermes plugin", subtitle, dot, fresh ? "Install" : "Repair install", !s.hermesAvailable,
                "Hermes", mascotName, weakly([word, installer](AgentPluginController& self) {
                  self.runHermes(word, [installer] { installer->install(); });
                }),
                weakly([installer](AgentPluginController& self) {
                  self.runHermes("uninstall", [installer] { installer->uninstall(true); });
                })),
      tokenRow(s.tokenCurrent, "Install the plugin to write the token file Hermes uses.", tokenWrite(kHermes)),
      bridgeRow(bridged),
      eventRow(kHermes, latest == latestEvents_.end() ? std::nullopt : std::optional(latest->second),
               bridged ? "Restart Hermes or start a new session, then send a message. This turns on when the plugin "
                         "sends its first event."
                       : "Repair the local bridge first. Hermes cannot send events until ~/.tovix-desktop/port "
                         "matches the running Tovix.",
               "Hermes"),
  };
}

AgentPluginController::Row AgentPluginController::bridgeRow(bool portFileCurrent) const {
  const auto& server = deps_.store.localServer();
  const std::string port = std::to_string(server.port());
  Row row{.id = "hermes-bridge", .title = "Local bridge"};
  if (portFileCurrent) {
    row.subtitle = "Hermes sends to Tovix on local port " + port + ".";
    row.dot = AgentConnectionDot::installed;
    return row;
  }
  if (server.lifecycleState() != server::LocalServer::LifecycleState::running) {
    row.subtitle = "Tovix's local server is not running. Open the Connection Doctor or restart Tovix.";
  } else if (const auto filePort = server.runtimePortFileValue()) {
    row.subtitle = "Hermes sees port " + std::to_string(*filePort) + ", but Tovix listens on " + port + ".";
  } else {
    row.subtitle = "Tovix listens on " + port + ", but ~/.tovix-desktop/port is missing.";
  }
  row.dot = AgentConnectionDot::partial;
  row.actions.push_back({.title = "Repair", .style = AgentRowAction::Secondary{}, .perform = bridgeRepair()});
  return row;
}

void AgentPluginController::checkHermesCLI() {
  sequence_.check();
  refresh(kHermes);
  trackAgentPageAction(deps_.analytics, kHermes, "cli", "check_cli",
                       hermes_ && hermes_->hermesAvailable ? "found" : "missing");
}

std::optional<AgentPrefaceModel> AgentPluginController::hermesPreface() const {
  if (!hermes_ || hermes_->hermesAvailable) return std::nullopt;
  return AgentPrefaceModel{
      .title = "Install Hermes first",
      .text =
          "Tovix did not find the hermes command on this computer. Install Hermes Agent, then check again to "
          "connect the Tovix plugin.",
      .actionTitle = "Check again",
      .perform = weakly([](AgentPluginController& self) { self.checkHermesCLI(); })};
}

AgentManualCommandModel AgentPluginController::hermesManualCommand(std::function<void()> copied) const {
  const auto markCopied = weakly([](AgentPluginController& self) {
    self.copiedCommand_ = true;
    self.changed_.emit();
  });
  return {.text =
              "If Hermes is running, restart it after installing the plugin. If you copied the plugin yourself, "
              "turn it on with this command.",
          .command = kHermesCommand,
          .copied = copiedCommand_,
          .copy = [clipboard = &deps_.clipboard, markCopied, copied = std::move(copied)] {
            clipboard->setText(kHermesCommand);
            markCopied();
            if (copied) copied();
          }};
}

void AgentPluginController::runOpenCode(const std::string& action, std::function<void()> operation) {
  sequence_.check();
  if (busy_.contains(kOpenCode)) return;
  busy_.insert(kOpenCode);
  errors_.erase(kOpenCode);
  changed_.emit();
  const auto failure = InstallerFailure::of(operation);
  if (failure) {
    errors_[kOpenCode] = failure->message;
  } else {
    refresh(kOpenCode);
    if (action != "uninstall" && didInstall) didInstall(kOpenCode);
  }
  busy_.erase(kOpenCode);
  changed_.emit();
  trackPluginAction(kOpenCode, action, failure, isOpenCodeComplete());
}

void AgentPluginController::runHermes(const std::string& action, std::function<void()> operation) {
  sequence_.check();
  if (busy_.contains(kHermes)) return;
  busy_.insert(kHermes);
  errors_.erase(kHermes);
  changed_.emit();
  deps_.background.post([operation = std::move(operation), &main = deps_.main, weak = std::weak_ptr(self_), action] {
    auto failure = InstallerFailure::of(operation);
    main.post([weak, action, failure = std::move(failure)] {
      if (const auto self = weak.lock()) (*self)->finishHermes(action, failure);
    });
  });
}

void AgentPluginController::finishHermes(const std::string& action, const std::optional<InstallerFailure>& failure) {
  sequence_.check();
  if (failure) {
    errors_[kHermes] = failure->message;
  } else if (action != "uninstall" && didInstall) {
    didInstall(kHermes);
  }
  refresh(kHermes);
  busy_.erase(kHermes);
  changed_.emit();
  trackPluginAction(kHermes, action, failure, isHermesComplete());
}

void AgentPluginController::trackPluginAction(const std::string& appId, const std::string& action,
                                              const std::optional<InstallerFailure>& failure, bool installed) {
  const auto type = AgentHooksController::connectionType(appId);
  if (failure) {
    trackAgentPageAction(deps_.analytics, appId, type, action, "failure", {{"error_type", failure->type}});
  } else {
    trackAgentPageAction(deps_.analytics, appId, type, action, "success", {{"installed", installed}});
  }
}

}  // namespace tovix::agents
