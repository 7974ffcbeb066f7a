#include "apps/surfaces/tovix_app_runtime_gateway.h"

#include <algorithm>

#include "apps/model/tovix_app_payload_bounds.h"
#include "apps/surfaces/app_action_payload.h"
#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

std::shared_ptr<TovixSystemApp> runningApp(TovixAppRuntimeGateway::Apps apps, const std::string& appId) {
  const auto app = std::ranges::find_if(apps, [&](const auto& candidate) { return candidate->id() == appId; });
  return app == apps.end() ? nullptr : *app;
}

}  // namespace

std::shared_ptr<TovixAppRuntimeGateway> TovixAppRuntimeGateway::create(
    std::shared_ptr<TovixAppSurfacePresenting> surfacePresenter, const platform::Clock& clock,
    platform::Executor& mainLoop, TovixSurfaceRequestStore::MakeId makeId) {
  auto& presenter = *surfacePresenter;
  std::shared_ptr<TovixAppRuntimeGateway> gateway(new TovixAppRuntimeGateway(TovixAppSurfaceControl::create(
      std::make_unique<TovixSurfaceRequestStore>(clock, std::move(makeId)), std::move(surfacePresenter), mainLoop)));
  const std::weak_ptr<TovixAppRuntimeGateway> weak = gateway;
  gateway->surfaceControl_->onMountedSurfacesChanged = [weak](const std::set<std::string>& appIds) {
    const auto gateway = weak.lock();
    if (gateway && gateway->onMountedSurfacesChanged) gateway->onMountedSurfacesChanged(appIds);
  };
  presenter.onAction = [weak](const TovixSurfaceIdentity& identity, const std::string& action,
                              const std::optional<agents::AnyCodable>& payload) {
    const auto gateway = weak.lock();
    if (gateway && gateway->onSurfaceAction) gateway->onSurfaceAction(identity, action, payload);
  };
  presenter.onExitCommand = [weak](const TovixSurfaceIdentity& identity) {
    const auto gateway = weak.lock();
    return gateway && gateway->requestSurfaceExit(identity.storageKey());
  };
  return gateway;
}

TovixAppSurfaceControl::DeliverAction TovixAppRuntimeGateway::exitDelivery() {
  return [this, entry = lifetime_.entry()](const TovixSurfaceIdentity& identity, const std::string& action) {
    return entry.enter() && onSurfaceAction && onSurfaceAction(identity, action, std::nullopt);
  };
}

bool TovixAppRuntimeGateway::requestSurfaceExit(const std::string& surfaceID) {
  sequence_.check();
  return surfaceControl_->requestExit(surfaceID, TovixSurfaceDismissReason::escape, exitDelivery());
}

bool TovixAppRuntimeGateway::deliverSurfaceAction(Apps runningApps, const TovixSurfaceIdentity& identity,
                                                  const std::string& action,
                                                  const std::optional<agents::AnyCodable>& payload) {
  sequence_.check();
  const auto reject = [&](const char* reason) {
    recordSurfaceActionFailure(identity, action, diagnostics::TovixTimelineOutcome::rejected, reason);
    return false;
  };
  const auto app = runningApp(runningApps, identity.appId());
  if (!app) return reject("app_not_running");
  const auto appPayload = appActionPayload(identity, payload);
  if (appPayload && !TovixAppPayloadBounds::isValidActionPayload(*appPayload)) return reject("invalid_payload");
  const auto& surfaces = app->nativeSurfaces();
  const auto declaration = surfaces.find(identity.surfaceId());
  if (declaration == surfaces.end() || std::ranges::find(declaration->second.actions, action) ==
                                           declaration->second.actions.end()) {
    return reject("undeclared_action");
  }
  app->onSurfaceAction(identity.surfaceId(), action, appPayload);
  return true;
}

void TovixAppRuntimeGateway::recordSurfaceActionFailure(const TovixSurfaceIdentity& identity,
                                                        const std::string& action,
                                                        diagnostics::TovixTimelineOutcome outcome,
                                                        const std::string& reason) {
  sequence_.check();
  std::optional<std::string> presentationId;
  if (const auto* request = surfaceControl_->store().request(identity)) presentationId = request->presentationId;
  diagnostics::TovixTimelineEvent event;
  event.source = "surface-action-router";
  event.outcome = outcome;
  event.reason = reason;
  stampSurfaceIds(event, identity, std::move(presentationId));
  event.details = {{"action", action}};
  diagnostics::TovixDeveloperTimeline::current().emit({"surface.action.failed"}, std::move(event));
}

bool TovixAppRuntimeGateway::deliverSettingsChanged(Apps runningApps, const std::string& appId,
                                                    const std::string& name) {
  sequence_.check();
  const auto app = runningApp(runningApps, appId);
  if (!app || !app->manifest().settings.contains(name)) return false;
  app->onSettingsChanged(name);
  return true;
}

}  // namespace tovix::apps
