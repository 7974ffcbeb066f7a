#include "control/surface/notification_control_composition.h"

#include "agents/claude_account_registry.h"

namespace tovix::control {

NotificationControlComposition::NotificationControlComposition(Inputs inputs)
    : inputs_(inputs),
      responseRouter_(
          std::make_shared<ControlResponseRouter>(inputs.store->sharedInteractionResolutionChannel(), inputs.store)),
      notificationSurface_{inputs.store->notificationChannel(), inputs.store->interactionChannel()},
      interactionRegistry_{.readModel = inputs.store,
                           .responseRouter = responseRouter_,
                           .lifecycleManager = std::shared_ptr<InteractionLifecycleManaging>(
                               inputs.store, &inputs.store->interactionLifecycleChannel())},
      interactionActionRouter_(std::make_shared<InteractionActionRouter>(
          responseRouter_, *inputs.store, inputs.sessionReader, inputs.terminalFocusChannel)),
      interactionSurface_(ControlInteractionSurface::create(interactionRegistry_, *interactionActionRouter_,
                                                            inputs.store->interactionLifecycleEvents(),
                                                            notificationSurface_, appControlStateChannel_,
                                                            inputs.clock)),
      appDisplaySurface_(ControlAppDisplaySurface::create(appControlStateChannel_, inputs.clock,
                                                          ControlAppDisplaySurface::expiryTasksOn(inputs.main))),
      notificationCenterSurface_(*inputs.store, *inputs.store, *interactionActionRouter_),
      interactionCoordinator_(ControlInteractionCoordinator::make(inputs.store->interactionChannel(),
                                                                  inputs.store->interactionResolutionChannel(),
                                                                  inputs.store->interactionLifecycleEvents())),
      agentStatsSurface_(agentStatsDisplayChannel_, appControlStateChannel_, inputs.clock) {
  // The bulk decision and the deny shortcut act on the cards as shown.
  interactionActionRouter_->setShownRequests(interactionSurface_);
  requestCountToken_ =
      inputs.store->interactionLifecycleEvents().addActiveRequestCountChangedHandler([this] { syncAgentStats(); });
  accountsObserver_ = inputs.notifications.addObserver(agents::ClaudeAccountRegistry::accountsChanged, inputs.main,
                                                       [this](const auto&) { syncAgentStats(); });
  syncAgentStats();
}

NotificationControlComposition::~NotificationControlComposition() {
  inputs_.notifications.removeObserver(accountsObserver_);
  inputs_.store->interactionLifecycleEvents().remove(requestCountToken_);
}

void NotificationControlComposition::syncAgentStats() {
  const auto& allowed = agentStatsSourceFilter_;
  const auto sessions = inputs_.sessionSurface.stats(allowed);
  const auto requestCount = interactionSurface_->activeRequestNotificationCount(allowed);
  std::set<std::string> requestSources;
  if (allowed) {
    for (const auto& display : inputs_.store->activeRequestDisplays()) {
      if (allowed->count(display.notification.sourceId)) requestSources.insert(display.notification.sourceId);
    }
  } else {
    requestSources = interactionSurface_->activeRequestSourceIds();
  }

  AgentStatsDisplayState state;
  state.stats = {.activeSessionCount = sessions.activeSessionCount,
                 .activeSubagentCount = sessions.activeSubagentCount,
                 .compactCount = sessions.compactCount,
                 .activeInteractionCount = requestCount,
                 .runningSessionCount = sessions.runningSessionCount,
                 .activeAccountColorNames = sessions.activeAccountColorNames};
  state.sourceAppIds = sessions.sourceAppIds;
  state.sourceAppIds.insert(requestSources.begin(), requestSources.end());
  state.isVisible = state.stats.hasActivity();
  agentStatsDisplayChannel_.publish(std::move(state));
}

}  // namespace tovix::control
