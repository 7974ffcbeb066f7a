#include "store/sessions_module.h"

#include "agents/sessions/agent_process_detector.h"
#include "agents/sessions/agent_session_reconciliation_policy.h"
#include "platform/paths.h"
#include "platform/running_applications.h"

namespace tovix::store {

namespace {
constexpr double kReconcileInterval = 10;
}  // namespace

SessionsModule::SessionsModule(const Dependencies& dependencies)
    : sessionsFile_(dependencies.storage),
      sessions_(sessionsFile_, [applications = platform::RunningApplications()](
                                   std::int32_t pid) { return applications.bundleIdentifier(pid); },
                &dependencies.surroundings.main),
      claudeAccounts_(dependencies.appDefaults, dependencies.surroundings.paths.home(), dependencies.notifications),
      sessionSwitcher_(dependencies.surroundings.main) {
  reconciler_ = agents::AgentSessionReconciler::create(
      sessions_, agents::AgentSessionReconciliationPolicy::defaults(),
      {.main = dependencies.surroundings.main,
       .background = dependencies.surroundings.background,
       .clock = dependencies.surroundings.clock,
       .processNames = [detector = agents::AgentProcessDetector("/proc")] { return detector.runningProcessNames(); }},
      [this] {
        if (sessionsEnded) sessionsEnded();
      });
  dependencies.storageBindings.reloadSessions =
      [this](const std::optional<std::string>& userId) {
        userId ? sessions_.reloadFromStorage(*userId) : sessions_.clearInMemorySessions();
      };
}

void SessionsModule::startReconciling() { reconciler_->start(kReconcileInterval); }

void SessionsModule::stop() {
  reconciler_->stop();
  // The last burst of changes is written before the program ends.
  sessions_.flushSave();
}

}  // namespace tovix::store
