#include "apps/runtime/app_runtime_manager.h"

#include <algorithm>

#include "apps/surface_layout/tovix_surface_declaration_validator.h"
#include "apps/runtime/gateway_surface_routing.h"
#include "apps/surfaces/tovix_app_noop_surface_presenter.h"
#include "apps/surfaces/tovix_surface_action_context.h"

namespace tovix::apps {
namespace {

using diagnostics::TovixTimelineLevel;
using Outcome = AppRuntimeCallbacks::Outcome;

Outcome rejectedUnlessDelivered(bool delivered) { return delivered ? Outcome::success : Outcome::rejected; }

}  // namespace

std::shared_ptr<AppRuntimeManager> AppRuntimeManager::make(Arguments arguments) {
  auto manager = std::shared_ptr<AppRuntimeManager>(new AppRuntimeManager(std::move(arguments)));
  manager->wireSurfaceRouting();
  return manager;
}

AppRuntimeManager::AppRuntimeManager(Arguments arguments)
    : args_(std::move(arguments)),
      surfaces_(args_.surfaces ? args_.surfaces
                               : std::make_shared<GatewaySurfaceRouting>(
                                     std::make_shared<TovixAppNoopSurfacePresenter>(),
                                     std::set<std::string>{}, args_.clock, args_.main)),
      callbacks_(std::make_shared<AppRuntimeCallbacks>(
          args_.clock, args_.main, [this](const std::string& appId) { return isPersonalityApp(appId); },
          // Runs in a later turn, when the manager may be gone.
          [this, entry = lifetime_.entry()] {
            if (entry.enter() && mascotControl_) mascotControl_->performanceComposer().refresh();
          })),
      guard_(args_.guardDiagnostics ? args_.guardDiagnostics
                                    : std::make_shared<AppRuntimeGuardDiagnostics>(args_.clock),
             surfaces_->reservedSurfaceAdapters()),
      subscriptions_(callbacks_, args_.connectorRegistry, args_.main) {
  if (!args_.settingsContextForApp) {
    args_.settingsContextForApp = [](const TovixSystemApp&) { return SettingsContext::noop(); };
  }
  if (!args_.onUnsupportedMascotPerformance) args_.onUnsupportedMascotPerformance = [](const auto&, const auto&) {};
}

// Nothing handed out may reach the manager while its members go.
AppRuntimeManager::~AppRuntimeManager() { lifetime_.close(); }

void AppRuntimeManager::wireSurfaceRouting() {
  const auto entry = lifetime_.entry();
  surfaces_->setOnSurfaceAction([this, entry](const TovixSurfaceIdentity& identity, const std::string& action,
                                              const std::optional<agents::AnyCodable>& payload) {
    return entry.enter() && deliverTovixAppSurfaceAction(identity, action, payload);
  });
  surfaces_->setOnMountedSurfacesChanged([this, entry](const std::set<std::string>& appIds) {
    if (entry.enter() && onTovixAppSurfacesChanged_) onTovixAppSurfacesChanged_(appIds);
  });
}

void AppRuntimeManager::registerApp(std::shared_ptr<TovixSystemApp> app) {
  sequence_.check();
  const auto id = app->id();
  const auto same = [&](const auto& registered) { return registered->id() == id; };
  if (std::any_of(registeredApps_.begin(), registeredApps_.end(), same)) return;
  registeredApps_.push_back(std::move(app));
  record(id, "registered");
}

AppRuntimeStartResult AppRuntimeManager::startRegisteredApp(const std::shared_ptr<TovixSystemApp>& app,
                                                            const AppRuntimeStartContext& context) {
  sequence_.check();
  const auto appId = app->id();
  if (runningApp(appId)) {
    record(appId, "start_skipped", "already_running");
    return AppRuntimeStartResult::alreadyRunning;
  }
  if (args_.isPausedAppId && args_.isPausedAppId(appId)) {
    record(appId, "start_skipped", "paused");
    return AppRuntimeStartResult::paused;
  }
  if (!app->isAvailable()) {
    record(appId, "start_skipped", "unavailable");
    return AppRuntimeStartResult::unavailable;
  }
  auto appStorage = storage(appId);
  auto settings = args_.settingsContextForApp(*app);
  const auto source = validatedSurfaceSource(*app);

  const bool isAgentApp = dynamic_cast<const TovixAgentSystemApp*>(app.get()) != nullptr;
  const auto unguarded = context.appContext(
      {.appId = appId,
       .agentSource = isAgentApp ? std::optional(agentSourceOfApp(appId)) : std::nullopt,
       .storage = std::move(appStorage),
       .settings = std::move(settings),
       .surfaces = surfaces_->context(appId, source),
       .currentMascot =
           [this, entry = lifetime_.entry()]() -> std::optional<mascot::MascotRuntimeSnapshot> {
         return entry.enter() ? committedMascotSnapshot_ : std::nullopt;
       }},
      args_.clock);
  const auto guarded = guard_.guarded(unguarded, app->manifest(), appId);

  subscriptions_.install(app, guarded, *context.bus);
  try {
    callbacks_->perform({appId, "lifecycle", "start", TovixTimelineLevel::detail}, [&] { app->start(guarded); });
  } catch (...) {
    guarded.surfaces.performClear();
    subscriptions_.detach(appId, context.bus.get());
    if (portsActive_) clearAppControls(appId);
    if (runningApps_.empty()) clearRuntimeBindings(context.bus.get());
    throw;
  }
  runningSurfaceContexts_[appId] = guarded.surfaces;
  runningApps_.push_back(app);
  if (mascotControl_) mascotControl_->performanceComposer().refresh();
  subscriptions_.acquireLeases(*app);
  subscriptions_.scheduleTimers(app);
  record(appId, "running");
  return AppRuntimeStartResult::started;
}

std::optional<TovixAppSurfaceSource> AppRuntimeManager::validatedSurfaceSource(const TovixSystemApp& app) const {
  const auto& declarations = app.nativeSurfaces();
  if (declarations.empty()) return std::nullopt;
  const auto viewIds = surfaces_->registeredViewIds();
  std::vector<TovixAppDiagnostic> found;
  for (const auto& [surfaceId, declaration] : declarations) {
    auto diagnostics = TovixSurfaceDeclarationValidator::validate(surfaceId, declaration, viewIds,
                                                                  app.id() + ".nativeSurfaces");
    found.insert(found.end(), diagnostics.begin(), diagnostics.end());
  }
  const auto isError = [](const auto& d) { return d.severity == TovixAppDiagnosticSeverity::error; };
  if (std::any_of(found.begin(), found.end(), isError)) throw TovixAppDiagnosticSet(std::move(found));
  return TovixAppSurfaceSource{app.id(), app.displayInfo().displayName, declarations};
}

std::shared_ptr<AppLocalStorage> AppRuntimeManager::storage(const std::string& appId) {
  auto& entry = storages_[appId];
  if (!entry) entry = std::make_shared<AppLocalStorage>(appId, args_.appSupportDir, args_.clock);
  return entry;
}

void AppRuntimeManager::takeDown(const std::shared_ptr<TovixSystemApp>& app, mascot::EventBus* bus) {
  const auto appId = app->id();
  if (mascotControl_) {
    mascotControl_->inputArbiter().clearSource(appId, args_.clock.now());
    mascotControl_->speechSurface().clear(appId, std::nullopt);
  }
  if (portsActive_) clearAppControls(appId);
  subscriptions_.detach(appId, bus);
  subscriptions_.releaseLeases(appId);
  callbacks_->performAndDrop({appId, "lifecycle", "stop", TovixTimelineLevel::detail}, [&] { app->stop(); });
  if (const auto surfaces = runningSurfaceContexts_.extract(appId)) surfaces.mapped().performClear();
}

void AppRuntimeManager::clearAppControls(const std::string& appId) {
  args_.controlPorts.appDisplaySurface.clear(appId);
  args_.controlPorts.appControlStateChannel.clear(appId);
}

void AppRuntimeManager::pauseApp(const std::string& id) {
  sequence_.check();
  const auto app = runningApp(id);
  if (!app) return;
  takeDown(app, lastBus_.lock().get());
  std::erase_if(runningApps_, [&](const auto& running) { return running->id() == id; });
  if (mascotControl_) mascotControl_->performanceComposer().refresh();
  record(id, "paused");
}

void AppRuntimeManager::resumeApp(const std::string& id) {
  sequence_.check();
  const auto bus = lastBus_.lock();
  if (!bus) return record(id, "resume_skipped", "runtime_not_started");
  const auto found = std::find_if(registeredApps_.begin(), registeredApps_.end(),
                                  [&](const auto& registered) { return registered->id() == id; });
  if (found == registeredApps_.end()) return record(id, "resume_skipped", "not_registered");
  if (runningApp(id)) return record(id, "resume_skipped", "already_running");
  try {
    startRegisteredApp(*found, prepareStartContext(bus));
  } catch (...) {
    record(id, "resume_failed", "start_failed", Outcome::failure);
  }
}

bool AppRuntimeManager::activateApp(const std::string& id) {
  sequence_.check();
  const auto app = runningApp(id);
  if (!app) {
    record(id, "activation_rejected", "not_running", Outcome::rejected);
    return false;
  }
  callbacks_->performAndDrop({id, "activation", "activate", TovixTimelineLevel::detail}, [&] { app->activate(); });
  return true;
}

void AppRuntimeManager::stop() {
  sequence_.check();
  const auto bus = lastBus_.lock();
  for (const auto& app : RunningApps(runningApps_)) {
    takeDown(app, bus.get());
    record(app->id(), "stopped");
  }
  runningApps_.clear();
  runningSurfaceContexts_.clear();
  registeredApps_.clear();
  if (portsActive_) args_.controlPorts.appControlStateChannel.clearAll();
  clearRuntimeBindings(bus.get());
}

void AppRuntimeManager::mascotRuntimeDidCommit(const mascot::MascotRuntimeSnapshot& snapshot) {
  sequence_.check();
  if (committedMascotSnapshot_ == snapshot) return;
  committedMascotSnapshot_ = snapshot;
  if (mascotControl_) {
    auto& composer = mascotControl_->performanceComposer();
    composer.clearCachedSelection();
    composer.setBypassNextPublication(true);
    mascotControl_->inputArbiter().runtimeMascotDidCommit(args_.clock.now());
    composer.refresh();
  }
  for (const auto& app : RunningApps(runningApps_)) {
    callbacks_->performAndDrop({app->id(), "mascot", "changed", TovixTimelineLevel::detail},
                               [&] { app->onMascotChanged(snapshot); });
  }
}

bool AppRuntimeManager::deliverTovixAppSettingsChanged(const std::string& appId, const std::string& name) {
  sequence_.check();
  try {
    return callbacks_->perform(
        {appId, "settings", name, TovixTimelineLevel::detail},
        [&] { return surfaces_->deliverSettingsChanged(runningApps_, appId, name); }, rejectedUnlessDelivered);
  } catch (...) {
    return false;
  }
}

bool AppRuntimeManager::deliverTovixAppSurfaceAction(const TovixSurfaceIdentity& identity, const std::string& action,
                                                     const std::optional<agents::AnyCodable>& payload) {
  sequence_.check();
  const auto presentationId = surfaces_->presentationId(identity);
  diagnostics::TovixTimelineEvent received;
  received.source = "surface-action-router";
  received.level = TovixTimelineLevel::core;
  received.appId = identity.appId();
  received.surfaceId = identity.surfaceId();
  received.surfaceInstanceId = identity.instanceId();
  received.surfacePresentationId = presentationId;
  received.details = {{"action", action}};
  auto& timeline = diagnostics::TovixDeveloperTimeline::current();
  const auto emission = timeline.emit({"surface.action.received"}, std::move(received));
  const diagnostics::TovixTimelineContext context{
      .traceId = emission.traceId,
      .parentEventId = timeline.records(TovixTimelineLevel::core) ? std::optional(emission.eventId) : std::nullopt};
  return diagnostics::TovixTimelineScope::withValue(context, [&] {
    return TovixSurfaceActionScope::withValue({identity, presentationId}, [&] {
      try {
        return callbacks_->perform(
            {identity.appId(), "surface_action", action, TovixTimelineLevel::detail},
            [&] { return surfaces_->deliverSurfaceAction(runningApps_, identity, action, payload); },
            rejectedUnlessDelivered);
      } catch (...) {
        return false;
      }
    });
  });
}

AssistantEventIngestionStatus AppRuntimeManager::assistantEventIngestionStatus(bool hookConnectorActive,
                                                                               std::uint16_t localServerPort,
                                                                               bool codexMonitorRunning) {
  if (hookConnectorActive) {
    auto label = "Listening on " + std::to_string(localServerPort);
    if (codexMonitorRunning) label += " + Codex logs";
    return {true, std::move(label)};
  }
  if (codexMonitorRunning) return {true, "Listening to Codex logs"};
  return {false, "Offline"};
}

std::shared_ptr<TovixSystemApp> AppRuntimeManager::runningApp(const std::string& id) const {
  const auto found =
      std::find_if(runningApps_.begin(), runningApps_.end(), [&](const auto& app) { return app->id() == id; });
  return found == runningApps_.end() ? nullptr : *found;
}

void AppRuntimeManager::record(const std::string& appId, const std::string& state,
                               const std::optional<std::string>& reason, Outcome outcome) {
  callbacks_->recordLifecycle(appId, state, reason, outcome);
}

bool AppRuntimeManager::isPersonalityApp(const std::string& appId) const {
  return std::any_of(registeredApps_.begin(), registeredApps_.end(), [&](const auto& app) {
    return app->id() == appId && dynamic_cast<const mascot::MascotPersonalityProviding*>(app.get()) != nullptr;
  });
}

}  // namespace tovix::apps
