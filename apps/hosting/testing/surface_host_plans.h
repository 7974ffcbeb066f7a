#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/hosting/tovix_surface_host_plan.h"

namespace tovix::apps::testing {

// A mount whose content is a rectangle tagged with the surface's storage key,
// and whose key handler counts the presses it gets.
std::shared_ptr<TovixSurfaceMount> makeTestMount(const TovixSurfaceIdentity& identity,
                                                 std::string presentationId = "p1",
                                                 std::shared_ptr<int> keyPresses = nullptr);

// One item plan, visible and passive with the mouse passing through, on the
// right of the mascot, unless the caller changes it.
struct TestItem {
  std::string surfaceId;
  TovixAppSurfaceRect frame;
  TovixSurfaceHostClass hostClass = TovixSurfaceHostClass::followedBeside;
  TovixSurfaceKeyboardPolicy keyboard = TovixSurfaceKeyboardPolicy::passive;
  TovixSurfaceHostPointer pointer = TovixSurfaceHostPointer::none;
  std::string side = "right";
  bool visible = true;
  std::int64_t sequence = 0;
  std::shared_ptr<const TovixSurfaceMount> mount;  // made for "app:<surfaceId>" when absent

  TovixSurfaceHostItemPlan build() const;
};

TovixSurfaceHostPlan makeTestPlan(const std::vector<TovixSurfaceHostItemPlan>& items, std::int64_t generation = 1);

}  // namespace tovix::apps::testing
