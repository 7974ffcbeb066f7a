#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agents/installers/hermes_plugin_installer.h"
#include "agents/installers/open_code_plugin_installer.h"
#include "dashboard/agent_pages/agent_manual_command_view.h"
#include "dashboard/agent_pages/agent_pages_store.h"
#include "dashboard/agent_pages/agent_preface_view.h"
#include "dashboard/agent_pages/installer_failure.h"
#include "dashboard/connect_rows/agent_connection_row_model.h"
#include "diagnostics/analytics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "ui/clipboard.h"

namespace tovix::agents {

// Behind the plug-in items of the OpenCode and Hermes pages: each plug-in's
// status, install, repair and removal, the token file, whether the agent's
// events arrive, the `hermes` command and the local bridge, and the rows the
// pages draw. Main thread only. The Hermes installer waits on the `hermes`
// program, so it runs on the background queue while the plug-in shows busy;
// the OpenCode installer and the token writes edit files synchronously.
class AgentPluginController {
 public:
  using Row = dashboard::AgentConnectionRowModel;
  using Entry = doctor::HookDiagnostics::Entry;

  struct Dependencies {
    std::shared_ptr<const OpenCodePluginInstaller> openCode;
    std::shared_ptr<const HermesPluginInstaller> hermes;
    diagnostics::AnalyticsService& analytics;
    // Outlives the controller and the work it starts.
    AgentPagesStore& store;
    const doctor::HookDiagnostics& hookDiagnostics;
    // Outlives the controller and its rows.
    ui::Clipboard& clipboard;
    // Outlive the controller and the work it starts.
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
  };

  explicit AgentPluginController(Dependencies dependencies);
  AgentPluginController(const AgentPluginController&) = delete;
  AgentPluginController& operator=(const AgentPluginController&) = delete;

  // "opencode", "hermes".
  static const std::vector<std::string>& pluginAppIds();

  // Absent until the agent's first refresh.
  const std::optional<OpenCodePluginInstaller::Status>& openCode() const { return openCode_; }
  const std::optional<HermesPluginInstaller::Status>& hermes() const { return hermes_; }
  // The newest decoded event of each agent that has one.
  const std::map<std::string, Entry>& latestEvents() const { return latestEvents_; }
  // The app ids whose plug-in action runs.
  const std::set<std::string>& busy() const { return busy_; }
  const std::map<std::string, std::string>& errors() const { return errors_; }
  bool copiedCommand() const { return copiedCommand_; }
  // Fires after any of the above changed.
  platform::Signal<>& changed() { return changed_; }

  // Called with the app id after an install or repair succeeded.
  std::function<void(const std::string&)> didInstall;

  void refresh(const std::string& appId);
  void refreshLatestEvent(const std::string& appId);
  // "Waiting", or how long ago the latest event came ("5 s ago").
  std::string latestEventText(const std::string& appId) const;
  // Whole seconds from `since` to `now` (0 when negative) as "n s" up to 59,
  // "n min" up to 3599, else "n h", rounded down.
  static std::string ageText(platform::Date since, platform::Date now);

  // Empty while the agent's status is absent.
  std::vector<Row> openCodeRows(const std::string& mascotName) const;
  std::vector<Row> hermesRows(const std::string& mascotName) const;

  Row pluginRow(const std::string& appId, const std::string& title, const std::string& subtitle,
                dashboard::AgentConnectionDot dot, const std::string& installTitle, bool installDisabled,
                const std::string& agentName, const std::string& mascotName, std::function<void()> install,
                std::function<void()> uninstall) const;
  static Row tokenRow(bool isCurrent, const std::string& missingText, std::function<void()> write);
  Row eventRow(const std::string& appId, const std::optional<Entry>& latest, const std::string& waitingText,
               const std::string& agentName) const;

  // Looks for the `hermes` command again.
  void checkHermesCLI();
  // Asks for Hermes first while its command is missing.
  std::optional<AgentPrefaceModel> hermesPreface() const;
  // The command that turns the plug-in on; copying it also calls `copied`.
  AgentManualCommandModel hermesManualCommand(std::function<void()> copied) const;

  // One plug-in action; `action` is the analytics word ("install", "repair"
  // or "uninstall"). A second one while the plug-in is busy is ignored.
  // Failures end in errors(), never escape.
  void runOpenCode(const std::string& action, std::function<void()> operation);
  // As runOpenCode, with `operation` run on the background queue.
  void runHermes(const std::string& action, std::function<void()> operation);

 private:
  // `action` run on this controller, when it still exists.
  std::function<void()> weakly(std::function<void(AgentPluginController&)> action) const;
  std::function<void()> tokenWrite(const std::string& appId) const;
  std::function<void()> bridgeRepair() const;
  void finishHermes(const std::string& action, const std::optional<InstallerFailure>& failure);
  void trackPluginAction(const std::string& appId, const std::string& action,
                         const std::optional<InstallerFailure>& failure, bool installed);
  bool isOpenCodeComplete() const;
  bool isHermesComplete() const;
  Row bridgeRow(bool portFileCurrent) const;

  Dependencies deps_;
  std::optional<OpenCodePluginInstaller::Status> openCode_;
  std::optional<HermesPluginInstaller::Status> hermes_;
  std::map<std::string, Entry> latestEvents_;
  std::set<std::string> busy_;
  std::map<std::string, std::string> errors_;
  bool copiedCommand_ = false;
  platform::Signal<> changed_;
  // Rows and background work reach the controller through this while it lives.
  std::shared_ptr<AgentPluginController*> self_ = std::make_shared<AgentPluginController*>(this);
  platform::SequenceChecker sequence_{"AgentPluginController"};
};

}  // namespace tovix::agents
