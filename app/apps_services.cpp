#include "app/apps_services.h"

#include "platform/log.h"

namespace tovix::app {

AppsServices::AppsServices(Surroundings surroundings)
    : surroundings_(std::move(surroundings)),
      speech_(surroundings_.clock, surroundings_.main),
      // The desktop has no haptic engine: the arbiter keeps its cool-down
      // and nothing is played.
      haptics_(std::make_shared<control::HapticFeedbackArbiter>(), [](control::HapticFeedbackStyle) {}),
      bus_(std::make_shared<mascot::EventBus>(mascot::MascotInputs(
          [&store = surroundings_.notificationStore] { return store.counts().unreadBySource; }))),
      surfaceCoordinator_(surfaceDecisions_, surroundings_.main, surroundings_.clock, [] { return apps::TovixScreenList{}; }) {
  auto& control = surroundings_.control;
  auto& sessions = surroundings_.sessions;
  manager_ = apps::AppRuntimeManager::make({
      .main = surroundings_.main,
      .clock = surroundings_.clock,
      .appSupportDir = surroundings_.appSupportDir,
      .claudeAccounts = surroundings_.claudeAccounts,
      .controlPorts = {.notificationSurface = control.notificationSurface(),
                       .interactionRegistry = control.interactionRegistry(),
                       .appDisplaySurface = control.appDisplaySurface(),
                       .appControlStateChannel = control.appControlStateChannel(),
                       .mascotSpeechSurface = speech_,
                       .hapticFeedbackChannel = haptics_},
      .interactionCoordinator = control.interactionCoordinator(),
      .tokenLedger = surroundings_.tokenLedger,
      .recordSession = [&sessions](const agents::AgentSessionEvent& event) { sessions.recordSessionEvent(event); },
      .currentSessionActivity = [&sessions](agents::AgentSource source) { return sessions.activity(source); },
      .observeSessionActivity =
          [&sessions](agents::AgentSource source, apps::AgentSessionsContext::ActivityHandler handler) {
            return agents::AgentSessionActivitySubscription{sessions.observePhases(
                [&sessions, source, handler = std::move(handler)] { handler(sessions.activity(source)); })};
          },
      .stopObservingSessionActivity =
          [&sessions](const agents::AgentSessionActivitySubscription& subscription) {
            sessions.removePhaseObserver(subscription.id);
          },
      .connectorRegistry = surroundings_.connectors,
      // Nothing places or plays the mascot until it is on screen.
      .onPlaceMascot = [](mascot::MascotPlacementPreference, bool) {},
      .onMascotSupportsInput = [](const std::string&) { return false; },
      .isMascotReactionPending = [](const std::string&) { return false; },
      .isPausedAppId = [](const std::string&) { return false; },
      .isMascotPaused = [] { return false; },
      .analytics = &surroundings_.analytics,
  });
}

AppsServices::~AppsServices() { stop(); }

void AppsServices::start() {
  const auto context = manager_->prepareStartContext(bus_);
  for (const auto& app : std::vector(manager_->registeredApps())) {
    try {
      manager_->startRegisteredApp(app, context);
    } catch (const std::exception& error) {
      platform::consoleLine("App " + app->id() + " did not start: " + error.what());
      return;
    }
  }
}

void AppsServices::stop() { manager_->stop(); }

}  // namespace tovix::app
