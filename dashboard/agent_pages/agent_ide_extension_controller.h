#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dashboard/agent_pages/agent_pages_store.h"
#include "diagnostics/analytics_properties.h"
#include "diagnostics/analytics_service.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/task.h"

namespace tovix::agents {

// Adds the terminal-focus extension to one editor or removes it, one action
// at a time across all editors, through the status store, which does the work
// off the main loop and probes the editors again afterwards. Keeps which
// editor is busy and the last failure's text, and reports every outcome.
//
// Main thread only.
class AgentIDEExtensionController {
 public:
  AgentIDEExtensionController(diagnostics::AnalyticsService& analytics, platform::Executor& main);
  AgentIDEExtensionController(const AgentIDEExtensionController&) = delete;
  AgentIDEExtensionController& operator=(const AgentIDEExtensionController&) = delete;

  // The editor command whose action runs.
  const std::optional<std::string>& busyCommand() const { return busyCommand_; }
  // The last failed action's text; cleared when the next action starts.
  const std::optional<std::string>& error() const { return error_; }
  // Fires after busyCommand or error changed.
  platform::Signal<>& changed() { return changed_; }

  // Return at once; dropped while any action runs.
  void install(const std::string& command, const std::string& appId, AgentPagesStore& appStore);
  void uninstall(const std::string& command, const std::string& appId, AgentPagesStore& appStore);

  // The properties of "desktop_app_connection_action" for one outcome;
  // "error_type" only with an `errorType`.
  static diagnostics::AnalyticsProperties analyticsProperties(const std::string& action, const std::string& result,
                                                              const std::string& command, const std::string& appId,
                                                              const std::optional<std::string>& errorType);

 private:
  using Operation = std::function<platform::Task<void>()>;

  void run(std::string action, std::string command, std::string appId, Operation operation);
  platform::Task<void> perform(std::string action, std::string command, std::string appId, Operation operation);

  diagnostics::AnalyticsService& analytics_;
  platform::Executor& main_;
  std::optional<std::string> busyCommand_;
  std::optional<std::string> error_;
  platform::Signal<> changed_;
  // An action ending after the controller is gone changes nothing.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"AgentIDEExtensionController"};
};

}  // namespace tovix::agents
