#include "store/apps_services.h"

#include "apps/hosting/tovix_surface_geometry_debug_overlay.h"
#include "apps/runtime/session_store_bindings.h"

namespace tovix::store {
namespace {

// Nothing can answer yet: the agent asks the user in its own prompt.
void handBackToTheAgent(const control::InteractionSubmission& submission) {
  if (auto* releasing = dynamic_cast<control::NativePromptReleasing*>(submission.transport.get()))
    releasing->releaseToNativePrompt();
  else
    submission.transport->cancel();
}

}  // namespace

AppsServices::AppsServices(Surroundings surroundings)
    : surroundings_(std::move(surroundings)),
      speech_(surroundings_.clock, surroundings_.main),
      // The desktop has no haptic engine: the arbiter keeps its cool-down
      // and nothing is played.
      haptics_(std::make_shared<control::HapticFeedbackArbiter>(), [](control::HapticFeedbackStyle) {}),
      bus_(std::make_shared<mascot::EventBus>(mascot::MascotInputs(
          [&store = surroundings_.notificationStore] { return store.counts().unreadBySource; }))),
      surfaceCoordinator_(surfaceDecisions_, surroundings_.main, surroundings_.clock,
                          surroundings_.screens ? surroundings_.screens : [] { return apps::TovixScreenList{}; }),
      mascotOverlay_(std::make_shared<apps::MascotOverlayStore>()),
      hostDiagnostics_(diagnostics::TovixDeveloperTimeline::current(),
                       std::make_unique<apps::TovixSurfaceGeometryDebugOverlay>(surroundings_.appDefaults,
                                                                                surroundings_.panels)) {
  // Until the overlay connects it, the space surfaces have no panel to show in.
  connectSpaceSurfaceHost([] { return std::shared_ptr<ui::PanelWindow>(); });
  auto recordPlan = [this](const auto& plan, const auto& physicalItems, const auto& pending, bool emitsPlanEvent) {
    hostDiagnostics_.record(plan, physicalItems, {pending.begin(), pending.end()}, emitsPlanEvent);
  };
  surfacePresenter_ = apps::TovixAppSurfacePresenter::make({.surfaceCoordinator = surfaceCoordinator_,
                                                            .nativeSurfaceRegistry = surroundings_.nativeSurfaces,
                                                            .panels = surroundings_.panels,
                                                            .loop = surroundings_.main,
                                                            .clock = surroundings_.clock,
                                                            .spaceHost = spaceHost_,
                                                            .diagnostics = recordPlan});
  surfaceRouting_ = std::make_shared<apps::GatewaySurfaceRouting>(
      surfacePresenter_, surroundings_.nativeSurfaces.viewIds(), surroundings_.clock, surroundings_.main);
  wireCommandRouter();

  auto& control = surroundings_.control;
  apps::AppRuntimeManager::Arguments arguments{
      .main = surroundings_.main,
      .clock = surroundings_.clock,
      .appSupportDir = surroundings_.appSupportDir,
      .claudeAccounts = surroundings_.claudeAccounts,
      .controlPorts = apps::AppRuntimeControlPorts::over(control, speech_, haptics_),
      .interactionCoordinator = surroundings_.answersInteractions ? control.interactionCoordinator() : nullptr,
      .onInteraction = surroundings_.answersInteractions ? nullptr : handBackToTheAgent,
      .tokenLedger = surroundings_.tokenLedger,
      .connectorRegistry = surroundings_.connectors,
      // Nothing places or plays the mascot until it is on screen.
      .onPlaceMascot = [](mascot::MascotPlacementPreference, bool) {},
      .onMascotSupportsInput = [](const std::string&) { return false; },
      .isMascotReactionPending = [](const std::string&) { return false; },
      .isPausedAppId = surroundings_.isPausedAppId,
      .isMascotPaused = surroundings_.isMascotPaused,
      .settingsContextForApp = surroundings_.settingsContextForApp,
      .surfaces = surfaceRouting_,
      .analytics = &surroundings_.analytics,
  };
  apps::bindSessionStore(arguments, surroundings_.sessions);
  manager_ = apps::AppRuntimeManager::make(std::move(arguments));
}

AppsServices::~AppsServices() { stop(); }

void AppsServices::connectSpaceSurfaceHost(apps::TovixSpaceSurfaceHost::OverlayPanelProvider overlayPanel) {
  sequence_.check();
  spaceHost_->connect(mascotOverlay_, std::move(overlayPanel));
}

void AppsServices::start() {
  sequence_.check();
  const auto context = manager_->prepareStartContext(bus_);
  // The runtime skips the apps already running and those paused.
  for (const auto& app : std::vector(manager_->registeredApps())) manager_->startRegisteredApp(app, context);
}

void AppsServices::stop() { manager_->stop(); }

bool AppsServices::activateApp(const std::string& id) {
  sequence_.check();
  if (!manager_->activateApp(id)) return false;
  surfacePresenter_->requestKeyboardFocus(id);
  return true;
}

void AppsServices::wireCommandRouter() {
  commandRouter_ = std::make_unique<apps::TovixSurfaceCommandRouter>(
      surroundings_.commandRouteChanged, commandRegistry_,
      [routing = surfaceRouting_.get()](const std::string& surfaceID) {
        return routing->gateway().requestSurfaceExit(surfaceID);
      });
  surfacePresenter_->onGlobalCommandRouteChanged = [router = commandRouter_.get()](const auto& route) {
    router->setAppRoute(route);
  };
  surfacePresenter_->republishGlobalCommandRoute();
  surfaceDecisions_.onDecisionsChanged = [router = commandRouter_.get(),
                                          registry = commandRegistry_](const auto& decisions) {
    router->setHostRoute(registry->route(decisions));
  };
}

}  // namespace tovix::store
