#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/installers/hook_installers.h"
#include "dashboard/agent_pages/agent_pages_store.h"
#include "dashboard/connect_rows/agent_connection_row_model.h"
#include "diagnostics/analytics_service.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::agents {

// Behind the "Hooks" row of the pages of the agents Tovix reaches through
// hook entries: whether our hooks are in place, installing, removing and
// reinstalling them on request, the last failure per agent, and an analytics
// event for every action. Main thread only; the installers' file edits run
// synchronously, so one action ends before the next press is handled.
class AgentHooksController {
 public:
  struct RowCopy {
    std::string title;
    std::string subtitle;
  };

  AgentHooksController(std::shared_ptr<HookInstallers> installers, diagnostics::AnalyticsService& analytics,
                       AgentPagesStore& store);

  // "claude-code", "codex", "kimi-code", "grok-build", "cursor".
  static const std::vector<std::string>& hookAppIds();

  // Per app id; an agent never read has no entry and counts as not installed.
  const std::map<std::string, bool>& installed() const { return installed_; }
  // The message of the agent's last failed action, until its next one starts.
  const std::map<std::string, std::string>& errors() const { return errors_; }
  // Fires after installed() or errors() changed.
  platform::Signal<>& changed() { return changed_; }

  // Whether our hooks are in place; nothing for an id no installer serves.
  // Grok Build counts only with its shared leader on.
  std::optional<bool> readInstalled(const std::string& appId) const;
  void refresh(const std::string& appId);
  // The installer call for the agent and direction; nothing for an unknown
  // id. Throws the installer's failure.
  void runInstaller(const std::string& appId, bool install) const;
  // One user action; `action` is the analytics word ("install", "uninstall"
  // or "reinstall"). Failures end in errors(), never escape.
  void run(const std::string& appId, bool install, const std::string& action);
  // Installs again; on success drops the store's hook-health alert of the agent.
  void reinstall(const std::string& appId);

  static RowCopy copy(const std::string& appId, bool installed);
  // `reinstall` is offered only when set and the agent needs attention.
  static dashboard::AgentConnectionRowModel hooksRow(const std::string& appId, bool installed, bool needsAttention,
                                                     const std::string& agentName, const std::string& mascotName,
                                                     std::function<void()> reinstall, std::function<void()> toggle);
  // The row with the agent's known state; nothing for an id not in hookAppIds().
  std::optional<dashboard::AgentConnectionRowModel> hooksRow(const std::string& appId, const std::string& agentName,
                                                             const std::string& mascotName, bool needsAttention,
                                                             std::function<void()> reinstall,
                                                             std::function<void()> toggle) const;

  // The analytics "connection_type" of the agent's way in.
  static std::string connectionType(const std::string& appId);

 private:
  bool isInstalled(const std::string& appId) const;

  std::shared_ptr<HookInstallers> installers_;
  diagnostics::AnalyticsService& analytics_;
  AgentPagesStore& store_;
  std::map<std::string, bool> installed_;
  std::map<std::string, std::string> errors_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AgentHooksController"};
};

}  // namespace tovix::agents
