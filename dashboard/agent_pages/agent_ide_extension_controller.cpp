#include "dashboard/agent_pages/agent_ide_extension_controller.h"

#include <exception>

#include "dashboard/agent_pages/installer_failure.h"
#include "dashboard/connect_rows/agent_connection_analytics.h"
#include "diagnostics/analytics_event.h"

namespace tovix::agents {

AgentIDEExtensionController::AgentIDEExtensionController(diagnostics::AnalyticsService& analytics,
                                                         platform::Executor& main)
    : analytics_(analytics), main_(main) {}

void AgentIDEExtensionController::install(const std::string& command, const std::string& appId,
                                          AgentPagesStore& appStore) {
  // The store probes the editors again itself once the install succeeded.
  run("install", command, appId, [&appStore, command] { return appStore.ideExtensionStatusStore().install(command); });
}

void AgentIDEExtensionController::uninstall(const std::string& command, const std::string& appId,
                                            AgentPagesStore& appStore) {
  run("uninstall", command, appId,
      [&appStore, command] { return appStore.ideExtensionStatusStore().uninstall(command); });
}

diagnostics::AnalyticsProperties AgentIDEExtensionController::analyticsProperties(
    const std::string& action, const std::string& result, const std::string& command, const std::string& appId,
    const std::optional<std::string>& errorType) {
  diagnostics::AnalyticsProperties extra{{"ide_command", command}};
  if (errorType) extra["error_type"] = *errorType;
  return dashboard::AgentConnectionAnalytics::properties(appId, "ide_extension", action, result,
                                                         dashboard::AgentConnectionAnalytics::kAgentPage,
                                                         std::move(extra));
}

void AgentIDEExtensionController::run(std::string action, std::string command, std::string appId,
                                      Operation operation) {
  sequence_.check();
  if (busyCommand_) return;
  busyCommand_ = command;
  error_.reset();
  changed_.emit();
  platform::spawn(main_, perform(std::move(action), std::move(command), std::move(appId), std::move(operation)));
}

platform::Task<void> AgentIDEExtensionController::perform(std::string action, std::string command, std::string appId,
                                                          Operation operation) {
  const auto entry = lifetime_.entry();
  std::exception_ptr failure;
  try {
    co_await operation();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!entry.enter()) co_return;
  if (failure) {
    const auto described = InstallerFailure::of(failure);
    error_ = (action == "install" ? "Could not install. " : "Could not uninstall. ") + described.message;
    analytics_.track(diagnostics::AnalyticsEvent::appConnectionAction,
                     analyticsProperties(action, "failure", command, appId, described.type));
  } else {
    analytics_.track(diagnostics::AnalyticsEvent::appConnectionAction,
                     analyticsProperties(action, "success", command, appId, std::nullopt));
  }
  busyCommand_.reset();
  changed_.emit();
}

}  // namespace tovix::agents
