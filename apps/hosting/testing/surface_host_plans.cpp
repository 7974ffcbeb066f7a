#include "apps/hosting/testing/surface_host_plans.h"

#include <utility>

#include "ui/views.h"

namespace tovix::apps::testing {

std::shared_ptr<TovixSurfaceMount> makeTestMount(const TovixSurfaceIdentity& identity, std::string presentationId,
                                                 std::shared_ptr<int> keyPresses) {
  return std::make_shared<TovixSurfaceMount>(TovixSurfaceMount{
      .identity = identity,
      .presentationId = std::move(presentationId),
      .title = identity.appId() + " - " + identity.surfaceId(),
      .contentView = [key = identity.storageKey()] { return ui::Rectangle().id(key); },
      .keyDownHandler =
          [keyPresses](const ui::KeyEvent&, const std::optional<ui::FirstResponder>&, bool) {
            if (!keyPresses) return false;
            ++*keyPresses;
            return true;
          },
  });
}

TovixSurfaceHostItemPlan TestItem::build() const {
  TovixSurfaceHostItemPlan item;
  item.mount = mount ? mount : makeTestMount(TovixSurfaceIdentity::slot("app", surfaceId));
  item.requestedFrame = frame;
  item.finalFrame = frame;
  item.geometry.side = side;
  item.geometry.frame = frame;
  item.geometry.visible = visible;
  item.isVisible = visible;
  const bool over =
      hostClass == TovixSurfaceHostClass::passiveOverMascot || hostClass == TovixSurfaceHostClass::focusedOverMascot;
  item.traits = {
      .attachment = hostClass == TovixSurfaceHostClass::detached ? TovixSurfaceHostAttachment::detached
                                                                 : TovixSurfaceHostAttachment::followed,
      .plane = hostClass == TovixSurfaceHostClass::space ? TovixSurfaceHostPlane::space
               : over                                    ? TovixSurfaceHostPlane::overMascot
                                                         : TovixSurfaceHostPlane::beside,
      .keyboard = keyboard,
      .pointer = pointer,
      .targetHost = hostClass,
  };
  if (pointer == TovixSurfaceHostPointer::interactive) item.interactiveRegions = {frame};
  item.sequence = sequence;
  return item;
}

TovixSurfaceHostPlan makeTestPlan(const std::vector<TovixSurfaceHostItemPlan>& items, std::int64_t generation) {
  TovixSurfaceHostPlan plan;
  plan.generation = generation;
  plan.reason = "test";
  plan.screenVisibleFrame = {0, 0, 1440, 900};
  plan.items = items;
  return plan;
}

}  // namespace tovix::apps::testing
