#pragma once

#include <memory>
#include <string>

#include "apps/hosting/tovix_surface_host_plan.h"
#include "ui/views.h"

namespace tovix::apps::testing {

// A mount of app "app" whose content is a text of its surface id.
inline std::shared_ptr<TovixSurfaceMount> makeMount(const std::string& surfaceId, std::string presentationId = "p1") {
  return std::make_shared<TovixSurfaceMount>(
      TovixSurfaceMount{.identity = TovixSurfaceIdentity::slot("app", surfaceId),
                        .presentationId = std::move(presentationId),
                        .title = "App - " + surfaceId,
                        .contentView = [surfaceId] { return ui::Text(surfaceId); }});
}

// An item of `hostClass` at `finalFrame`, taking the mouse there when `interactive`.
inline TovixSurfaceHostItemPlan makeItem(std::shared_ptr<const TovixSurfaceMount> mount, bool visible = true,
                                         bool interactive = true,
                                         TovixSurfaceHostClass hostClass = TovixSurfaceHostClass::space,
                                         TovixAppSurfaceRect finalFrame = {1000, 500, 296, 296}) {
  TovixSurfaceHostItemPlan item;
  item.mount = std::move(mount);
  item.requestedFrame = finalFrame;
  item.finalFrame = finalFrame;
  item.isVisible = visible;
  if (!visible) item.suppressionReason = "blocked";
  item.traits = {
      .attachment = TovixSurfaceHostAttachment::followed,
      .plane = hostClass == TovixSurfaceHostClass::space ? TovixSurfaceHostPlane::space : TovixSurfaceHostPlane::beside,
      .keyboard = TovixSurfaceKeyboardPolicy::focusable,
      .pointer = interactive ? TovixSurfaceHostPointer::interactive : TovixSurfaceHostPointer::none,
      .targetHost = hostClass};
  if (interactive) item.interactiveRegions = {finalFrame};
  item.transition = visible ? TovixSurfaceHostTransition::appear : TovixSurfaceHostTransition::suppress;
  return item;
}

}  // namespace tovix::apps::testing
