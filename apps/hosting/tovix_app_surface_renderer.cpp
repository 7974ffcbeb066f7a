#include "apps/hosting/tovix_app_surface_renderer.h"

#include <algorithm>
#include <set>

#include "apps/hosting/tovix_surface_key_handler.h"
#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineOutcome;

void emit(const char* name, const TovixSurfaceIdentity& identity, const std::string& presentationId,
          diagnostics::TovixTimelineEvent event) {
  event.source = "surface-renderer";
  stampSurfaceIds(event, identity, presentationId);
  diagnostics::TovixDeveloperTimeline::current().emit({name}, std::move(event));
}

}  // namespace

std::shared_ptr<TovixAppPresentedSurface> TovixAppSurfaceRenderer::makeSurface(const TovixAppSurfaceSource& source,
                                                                               const Surface& surface,
                                                                               const Callbacks& callbacks) const {
  if (surface.declaration.renderer != "native") return nullptr;
  const auto identity = surface.instanceId
                            ? TovixSurfaceIdentity::instance(source.appId, surface.surfaceId, *surface.instanceId)
                            : TovixSurfaceIdentity::slot(source.appId, surface.surfaceId);
  std::shared_ptr<TovixNativeSurfaceInstance> content = makeNativeContent(source, identity, surface, callbacks);
  if (!content) return nullptr;
  auto mount = std::make_shared<TovixSurfaceMount>(TovixSurfaceMount{
      .identity = identity,
      .presentationId = surface.presentationId,
      .title = source.appName + " - " + surface.surfaceId,
      .contentView = [content] { return content->view(); },
      .keyDownHandler = TovixSurfaceKeyHandler{
          .identity = identity,
          .presentationId = surface.presentationId,
          .sequence = surface.sequence,
          .declaration = surface.declaration,
          .clock = &clock_,
          .onExit = callbacks.onExit,
          .onAction = [onAction = callbacks.onAction](const TovixSurfaceIdentity& target,
                                                       const std::string& action) {
            onAction(target, action, std::nullopt);
          },
      },
  });
  return std::make_shared<TovixAppPresentedSurface>(TovixAppPresentedSurface::Parameters{
      .appId = source.appId,
      .surfaceId = surface.surfaceId,
      .instanceId = surface.instanceId,
      .sequence = surface.sequence,
      .declaration = surface.declaration,
      .content = std::move(content),
      .mount = std::move(mount),
      .geometry = surface.resolved.geometry,
      .createdAt = clock_.now(),
  });
}

std::unique_ptr<TovixNativeSurfaceInstance> TovixAppSurfaceRenderer::makeNativeContent(
    const TovixAppSurfaceSource& source, const TovixSurfaceIdentity& identity, const Surface& surface,
    const Callbacks& callbacks) const {
  const auto& viewId = surface.declaration.view;
  if (!viewId) return nullptr;
  const auto* factory = nativeSurfaceRegistry_.factory(*viewId);
  if (!factory) {
    emit("surface.failed", identity, surface.presentationId,
         {.level = diagnostics::TovixTimelineLevel::core,
          .outcome = TovixTimelineOutcome::failure,
          .reason = "native_view_missing",
          .details = {{"view_id", *viewId}}});
    return nullptr;
  }
  const TovixNativeSurfaceContext context{
      .appId = source.appId,
      .surfaceId = surface.surfaceId,
      .instanceId = surface.instanceId,
      .close =
          [onClose = callbacks.onClose, appId = source.appId, surfaceId = surface.surfaceId,
           instanceId = surface.instanceId] {
            onClose(appId, surfaceId, instanceId, TovixSurfaceDismissReason::surfaceClose);
          },
      .sendAction =
          [onAction = callbacks.onAction, identity,
           allowed = std::set<std::string>(surface.declaration.actions.begin(), surface.declaration.actions.end())](
              const std::string& action, std::optional<agents::AnyCodable> payload) {
            if (allowed.contains(action)) onAction(identity, action, std::move(payload));
          },
  };
  auto instance = (*factory)(context, surface.props);
  // The hosts size the view to the panel that holds it; the frame is reported here.
  emit("surface.render.started", identity, surface.presentationId,
       {.level = diagnostics::TovixTimelineLevel::detail,
        .details = {{"renderer", "native"},
                    {"view_id", *viewId},
                    {"width", surface.resolved.frame.width},
                    {"height", surface.resolved.frame.height}}});
  emit("surface.content.ready", identity, surface.presentationId,
       {.level = diagnostics::TovixTimelineLevel::core,
        .outcome = TovixTimelineOutcome::success,
        .details = {{"renderer", "native"}}});
  return instance;
}

}  // namespace tovix::apps
