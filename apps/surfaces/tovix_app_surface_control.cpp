#include "apps/surfaces/tovix_app_surface_control.h"

#include <cmath>

#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineEvent;

constexpr const char* kControlSource = "surface-control";

// One "surface.request.rejected" record naming the surface as the request did.
void recordRefusal(const char* requestKind, const char* reason, const std::string& appId,
                   const std::string& surfaceId, const std::optional<std::string>& instanceId = std::nullopt,
                   const std::optional<std::string>& presentationId = std::nullopt) {
  TovixTimelineEvent event;
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = diagnostics::TovixTimelineOutcome::rejected;
  event.reason = reason;
  event.appId = appId;
  event.surfaceId = surfaceId;
  event.surfaceInstanceId = instanceId;
  event.surfacePresentationId = presentationId;
  event.details = {{"request_kind", requestKind}};
  diagnostics::emitTimelineEvent(kControlSource, "surface.request.rejected", std::move(event));
}

void recordRefusal(const char* requestKind, const char* reason, const TovixSurfaceIdentity& identity,
                   const std::optional<std::string>& presentationId = std::nullopt) {
  recordRefusal(requestKind, reason, identity.appId(), identity.surfaceId(), identity.instanceId(), presentationId);
}

void recordDismissal(const TovixSurfaceRequest& request, TovixSurfaceDismissReason reason) {
  TovixTimelineEvent event;
  event.reason = std::string(timelineWord(reason));
  stampSurfaceIds(event, request.identity, request.presentationId);
  diagnostics::emitTimelineEvent(kControlSource, "surface.dismiss.requested", std::move(event));
}

}  // namespace

std::shared_ptr<TovixAppSurfaceControl> TovixAppSurfaceControl::create(
    std::unique_ptr<TovixSurfaceRequestStore> store, std::shared_ptr<TovixAppSurfacePresenting> presenter,
    platform::Executor& mainLoop) {
  std::shared_ptr<TovixAppSurfaceControl> control(
      new TovixAppSurfaceControl(std::move(store), std::move(presenter), mainLoop));
  control->presenter_->onDismissRequested = [raw = control.get(), entry = control->lifetime_.entry()](
                                                const TovixSurfaceIdentity& identity,
                                                TovixSurfaceDismissReason reason) {
    if (entry.enter()) raw->dismiss(identity, reason);
  };
  return control;
}

TovixAppSurfaceControl::TovixAppSurfaceControl(std::unique_ptr<TovixSurfaceRequestStore> store,
                                               std::shared_ptr<TovixAppSurfacePresenting> presenter,
                                               platform::Executor& mainLoop)
    : store_(std::move(store)), presenter_(std::move(presenter)), mainLoop_(mainLoop) {}

TovixAppSurfaceControl::~TovixAppSurfaceControl() {
  for (const auto& [identity, task] : ttlTasks_) task.cancel();
}

TovixAppSurfaceContext TovixAppSurfaceControl::context(const std::string& appId,
                                                       std::optional<TovixAppSurfaceSource> source) {
  SurfaceIds declared;
  if (source) {
    for (const auto& [surfaceId, declaration] : source->declarations) declared.insert(surfaceId);
  }
  const auto present = [this, entry = lifetime_.entry(), appId, source](const char* requestKind, auto call) {
    return [this, entry, appId, source, requestKind, call](const std::string& surfaceId, const Props& props,
                                                     std::optional<double> ttlSeconds,
                                                     const std::optional<std::string>& dedupeKey)
               -> std::optional<std::string> {
      if (!entry.enter()) return std::nullopt;
      if (!source) {
        recordRefusal(requestKind, "surface_source_missing", appId, surfaceId);
        return std::nullopt;
      }
      if (!source->declarations.contains(surfaceId)) {
        recordRefusal(requestKind, "undeclared_surface", appId, surfaceId);
        return std::nullopt;
      }
      return (this->*call)(*source, surfaceId, props, ttlSeconds, dedupeKey);
    };
  };
  return {
      .performShow = present("show", &TovixAppSurfaceControl::show),
      .performSpawn = present("spawn", &TovixAppSurfaceControl::spawn),
      .performUpdate = [this, entry = lifetime_.entry(), appId, declared](
                           const std::string& target, const Props& props) -> std::optional<std::string> {
        return entry.enter() ? update(appId, declared, target, props) : std::nullopt;
      },
      .performHide = [this, entry = lifetime_.entry(), appId,
                      declared](const std::string& target) -> std::optional<std::string> {
        return entry.enter() ? dismiss(appId, declared, target, TovixSurfaceDismissReason::appRequest) : std::nullopt;
      },
      .performClear =
          [this, entry = lifetime_.entry(), appId] {
            if (entry.enter()) clear(appId, TovixSurfaceDismissReason::appCleared);
          },
  };
}

std::optional<std::string> TovixAppSurfaceControl::show(const TovixAppSurfaceSource& source,
                                                        const std::string& surfaceId, const Props& props,
                                                        std::optional<double> ttlSeconds,
                                                        const std::optional<std::string>& dedupeKey) {
  sequence_.check();
  const auto mutation = store_->show(source.appId, surfaceId, {props, dedupeKey, ttlSeconds, ttlSeconds});
  return present(source, surfaceId, mutation, "show");
}

std::optional<std::string> TovixAppSurfaceControl::spawn(const TovixAppSurfaceSource& source,
                                                         const std::string& surfaceId, const Props& props,
                                                         std::optional<double> ttlSeconds,
                                                         const std::optional<std::string>& dedupeKey) {
  sequence_.check();
  const auto mutation = store_->spawn(source.appId, surfaceId, {props, dedupeKey, ttlSeconds, ttlSeconds});
  return present(source, surfaceId, mutation, "spawn");
}

std::optional<std::string> TovixAppSurfaceControl::present(const TovixAppSurfaceSource& source,
                                                           const std::string& surfaceId,
                                                           const TovixSurfaceStoreMutation& mutation,
                                                           const char* requestKind) {
  unmountDisplaced(mutation.displaced);
  const auto& request = mutation.request;
  const auto& identity = request.identity;
  if (!presenter_->show(source, surfaceId, identity.instanceId(), request.presentationId, request.props)) {
    recordRefusal(requestKind, "presentation_failed", identity, request.presentationId);
    dismiss(identity, TovixSurfaceDismissReason::presentationFailed);
    return std::nullopt;
  }
  scheduleTTL(identity, request.resolvedTTLSeconds);
  if (mutation.inserted || !mutation.displaced.empty()) notifyMountedSurfacesChanged();
  return identity.appTarget();
}

std::optional<std::string> TovixAppSurfaceControl::update(const std::string& appId,
                                                          const SurfaceIds& declaredSurfaceIds,
                                                          const std::string& target, const Props& props) {
  sequence_.check();
  const auto identity = resolveTarget(appId, declaredSurfaceIds, target, "update");
  if (!identity) return std::nullopt;
  const auto updated = store_->update(*identity, props);
  if (!updated) {
    recordRefusal("update", "inactive_target", *identity);
    return std::nullopt;
  }
  if (!presenter_->update(appId, identity->surfaceId(), identity->instanceId(), props)) {
    recordRefusal("update", "presentation_failed", *identity, updated->presentationId);
    dismiss(*identity, TovixSurfaceDismissReason::presentationFailed);
    return std::nullopt;
  }
  return identity->appTarget();
}

std::optional<std::string> TovixAppSurfaceControl::dismiss(const std::string& appId,
                                                           const SurfaceIds& declaredSurfaceIds,
                                                           const std::string& target,
                                                           TovixSurfaceDismissReason reason) {
  sequence_.check();
  const auto identity = resolveTarget(appId, declaredSurfaceIds, target, "hide");
  if (!identity) return std::nullopt;
  auto dismissed = dismiss(*identity, reason);
  if (!dismissed) recordRefusal("hide", "inactive_target", *identity);
  return dismissed;
}

std::optional<std::string> TovixAppSurfaceControl::dismiss(const TovixSurfaceIdentity& identity,
                                                           TovixSurfaceDismissReason reason) {
  sequence_.check();
  const auto removed = store_->remove(identity);
  if (removed) recordDismissal(*removed, reason);
  cancelTTL(identity);
  const auto hidden = presenter_->hide(identity.appId(), identity.surfaceId(), identity.instanceId());
  if (!removed && !hidden) return std::nullopt;
  if (removed) notifyMountedSurfacesChanged();
  return identity.appTarget();
}

void TovixAppSurfaceControl::clear(const std::string& appId, TovixSurfaceDismissReason reason) {
  sequence_.check();
  const auto removed = store_->removeAll(appId);
  for (const auto& request : removed) {
    cancelTTL(request.identity);
    recordDismissal(request, reason);
  }
  presenter_->clear(appId);
  if (!removed.empty()) notifyMountedSurfacesChanged();
}

std::optional<TovixSurfaceIdentity> TovixAppSurfaceControl::resolveTarget(const std::string& appId,
                                                                          const SurfaceIds& declaredSurfaceIds,
                                                                          const std::string& target,
                                                                          const char* requestKind) const {
  if (declaredSurfaceIds.contains(target)) return TovixSurfaceIdentity::slot(appId, target);
  if (auto instance = store_->identity(appId, target)) return instance;
  recordRefusal(requestKind, "unknown_target", appId, target);
  return std::nullopt;
}

void TovixAppSurfaceControl::unmountDisplaced(const std::vector<TovixSurfaceRequest>& displaced) {
  for (const auto& request : displaced) {
    const auto& identity = request.identity;
    cancelTTL(identity);
    recordDismissal(request, TovixSurfaceDismissReason::replaced);
    presenter_->hide(identity.appId(), identity.surfaceId(), identity.instanceId());
  }
}

void TovixAppSurfaceControl::scheduleTTL(const TovixSurfaceIdentity& identity, std::optional<double> ttlSeconds) {
  cancelTTL(identity);
  // The guard lets only 1 to 600 seconds through; anything else never expires.
  if (!ttlSeconds || !std::isfinite(*ttlSeconds) || *ttlSeconds <= 0) return;
  ttlTasks_[identity] = mainLoop_.postAfter(*ttlSeconds, [this, entry = lifetime_.entry(), identity] {
    if (entry.enter()) dismiss(identity, TovixSurfaceDismissReason::expired);
  });
}

void TovixAppSurfaceControl::cancelTTL(const TovixSurfaceIdentity& identity) {
  const auto task = ttlTasks_.find(identity);
  if (task == ttlTasks_.end()) return;
  task->second.cancel();
  ttlTasks_.erase(task);
}

void TovixAppSurfaceControl::notifyMountedSurfacesChanged() {
  if (onMountedSurfacesChanged) onMountedSurfacesChanged(store_->mountedAppIds());
}

}  // namespace tovix::apps
