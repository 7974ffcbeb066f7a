#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_app_surface_declaration.h"
#include "apps/surface_layout/tovix_app_surface_geometry.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "apps/surface_layout/tovix_surface_participant.h"

namespace tovix::apps {

// The layout engine's answer for one app surface.
struct TovixSurfaceLayoutDecision {
  TovixSurfaceLifecycleIdentity lifecycleIdentity;
  TovixAppSurfaceDeclaration declaration;
  TovixAppSurfaceRect requestedFrame;
  TovixAppSurfaceRect frame;
  // frame, visibility and this pass's debug trail included.
  TovixAppSurfaceGeometry geometry;
  bool isVisible = false;
  std::optional<std::string> visibilityReason;

  std::string storageKey() const { return lifecycleIdentity.identity.storageKey(); }
};

struct TovixSurfaceLayoutResult {
  // One per request, in the engine's processing order.
  std::vector<TovixSurfaceLayoutDecision> decisions;
  // The host participants in their order, then one per decision.
  std::vector<TovixSurfaceParticipantDecision> surfaceDecisions;
};

// The last logged verdict of one participant.
struct TovixSurfaceVerdictLogSnapshot {
  std::string signature;
  std::optional<std::string> appId;
  std::string surfaceId;
  std::optional<std::string> instanceId;
  std::optional<std::string> presentationId;
};

}  // namespace tovix::apps
