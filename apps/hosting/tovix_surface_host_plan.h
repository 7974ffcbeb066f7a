#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/hosting/tovix_surface_mount.h"
#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "apps/surface_layout/tovix_surface_host_traits.h"
#include "platform/clock.h"
#include "platform/enum_names.h"

namespace tovix::apps {

// appear: new and visible; relayout: visibility unchanged; suppress: now
// hidden; resume: hidden before, visible now. The hosts own dismiss and rehost.
enum class TovixSurfaceHostTransition : std::uint8_t { appear, relayout, suppress, resume, dismiss, rehost };

inline constexpr auto kTovixSurfaceHostTransitionNames = platform::enumNames<TovixSurfaceHostTransition>({
    {TovixSurfaceHostTransition::appear, "appear"},
    {TovixSurfaceHostTransition::relayout, "relayout"},
    {TovixSurfaceHostTransition::suppress, "suppress"},
    {TovixSurfaceHostTransition::resume, "resume"},
    {TovixSurfaceHostTransition::dismiss, "dismiss"},
    {TovixSurfaceHostTransition::rehost, "rehost"},
});

// Asks the hosts to give one surface keyboard focus; a new request for the
// same surface carries a new revision.
struct TovixSurfaceFocusRequest {
  TovixSurfaceIdentity identity;
  std::int64_t revision = 0;

  friend bool operator==(const TovixSurfaceFocusRequest&, const TovixSurfaceFocusRequest&) = default;
};

// One app surface as the hosts must show it after a layout pass.
struct TovixSurfaceHostItemPlan {
  std::shared_ptr<const TovixSurfaceMount> mount;
  TovixAppSurfaceDeclaration declaration;
  TovixAppSurfaceRect requestedFrame;
  TovixAppSurfaceRect finalFrame;
  TovixAppSurfaceGeometry geometry;
  bool isVisible = false;
  std::optional<std::string> suppressionReason;
  TovixSurfaceHostTraits traits;
  // The final frame when the surface takes the mouse, else nothing.
  std::vector<TovixAppSurfaceRect> interactiveRegions;
  TovixSurfaceHostTransition transition = TovixSurfaceHostTransition::appear;
  std::int64_t sequence = 0;
};

// What the hosts must show after one layout pass.
struct TovixSurfaceHostPlan {
  std::int64_t generation = 0;
  platform::Date timestamp = 0;
  std::string reason;
  std::optional<TovixAppSurfaceRect> mascotWindowFrame;
  std::optional<TovixAppSurfaceRect> mascotPlacementFrame;
  TovixAppSurfaceRect screenVisibleFrame;
  // Every mounted surface of the pass, hidden ones included.
  std::vector<TovixSurfaceHostItemPlan> items;
  // Each kept only when it names a visible item.
  std::optional<TovixSurfaceFocusRequest> focusRequest;
  std::optional<TovixSurfaceIdentity> attentionTarget;
};

}  // namespace tovix::apps
