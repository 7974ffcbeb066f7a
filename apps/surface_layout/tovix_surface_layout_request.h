#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "apps/surface_layout/tovix_surface_dock_layout.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "apps/surface_layout/tovix_surface_participant.h"
#include "platform/clock.h"

namespace tovix::apps {

// One mounted app surface to lay out, made by the app surface presenter.
struct TovixSurfaceLayoutRequest {
  TovixSurfaceLifecycleIdentity lifecycleIdentity;
  TovixAppSurfaceDeclaration declaration;
  std::int64_t sequence = 0;  // larger is newer
  platform::Date createdAt = 0;
  platform::Date updatedAt = 0;

  // The id of the request's participant: its surface identity's storage key.
  std::string storageKey() const { return lifecycleIdentity.identity.storageKey(); }
};

// The world one layout pass lays out in.
struct TovixSurfaceLayoutEnvironment {
  std::optional<TovixAppSurfaceRect> mascotFrame;
  TovixAppSurfaceRect screenFrame;
  // The mascot's overlay window, the canvas its video is drawn in.
  std::optional<TovixAppSurfaceRect> mascotWindowFrame;
  // The overlay's host elements, never moved by the engine.
  std::vector<TovixSurfaceParticipant> hostParticipants;
  // The overlay's heads-up layout that docks panels at the mascot.
  TovixSurfaceDockLayoutPolicy dockLayout;
};

}  // namespace tovix::apps
