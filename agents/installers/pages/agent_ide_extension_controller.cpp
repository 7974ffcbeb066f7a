#include "agents/installers/pages/agent_ide_extension_controller.h"

#include <exception>
#include <filesystem>

#include "agents/installers/safe_process_runner.h"
#include "dashboard/connect_rows/agent_connection_analytics.h"
#include "diagnostics/analytics_event.h"
#include "focus/extension_error.h"

namespace tovix::agents {

namespace {

struct Failure {
  std::string description;
  std::string type;
};

// The failure's text for people and the plain name of its type.
Failure describe(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const focus::ExtensionError& error) {
    return {error.what(), "ExtensionError"};
  } catch (const SafeProcessRunner::Failure& error) {
    return {error.what(), "Failure"};
  } catch (const std::filesystem::filesystem_error& error) {
    return {error.what(), "FileSystemError"};
  } catch (const std::exception& error) {
    return {error.what(), "Error"};
  } catch (...) {
    return {"unknown error", "Error"};
  }
}

}  // namespace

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
  const std::weak_ptr<bool> alive = alive_;
  std::exception_ptr failure;
  try {
    co_await operation();
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  if (failure) {
    const Failure described = describe(failure);
    error_ = (action == "install" ? "Could not install. " : "Could not uninstall. ") + described.description;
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
