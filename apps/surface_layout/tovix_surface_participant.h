#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "apps/surface_layout/tovix_surface_archetype.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_cardinality.h"
#include "apps/surface_layout/tovix_surface_lifecycle_identity.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "platform/clock.h"

namespace tovix::apps {

// The date host participants carry until the coordinator orders them.
inline constexpr platform::Date kTovixSurfaceDistantPast = std::numeric_limits<double>::lowest();

// One competitor for screen space around the mascot: an app surface at its
// laid-out frame or a host element of the overlay.
struct TovixSurfaceParticipant {
  struct Parameters {
    std::string id;
    TovixAppSurfaceRect frame;
    double priority = 0;
    TovixSurfaceArchetype archetype = TovixSurfaceArchetype::panel;
    TovixAppSurfaceAttentionMode mode = TovixAppSurfaceAttentionMode::coexist;
    std::optional<std::string> multiplicityKey;  // absent: the id
    std::optional<TovixSurfaceCardinality> cardinality;  // absent: one
    std::optional<std::string> layoutEligibilityReason;
    std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;
    std::int64_t sequence = 0;
    platform::Date createdAt = kTovixSurfaceDistantPast;
    platform::Date updatedAt = kTovixSurfaceDistantPast;
  };

  // Throws std::invalid_argument, a programming error of the caller, for a
  // blank id or a priority that is not a finite number in 0...100.
  explicit TovixSurfaceParticipant(Parameters parameters);

  // A host element taking part at `frame` with its participation: its own
  // multiplicity group, not yet ordered.
  static TovixSurfaceParticipant hosted(const TovixSurfaceParticipation& participation,
                                        const TovixAppSurfaceRect& frame);

  // The same participant numbered `sequence`, first seen at `firstSeenAt`.
  TovixSurfaceParticipant ordered(std::int64_t sequence, platform::Date firstSeenAt) const;

  std::string id;
  TovixAppSurfaceRect frame;
  double priority;
  TovixSurfaceArchetype archetype;
  TovixAppSurfaceAttentionMode mode;
  std::string multiplicityKey;
  TovixSurfaceCardinality cardinality;
  // Present when the participant cannot show; it becomes its reason.
  std::optional<std::string> layoutEligibilityReason;
  std::optional<TovixSurfaceLifecycleIdentity> lifecycleIdentity;
  std::int64_t sequence;
  platform::Date createdAt;
  platform::Date updatedAt;

  friend bool operator==(const TovixSurfaceParticipant&, const TovixSurfaceParticipant&) = default;
};

// The arbiter's verdict on one participant.
struct TovixSurfaceParticipantDecision {
  TovixSurfaceParticipant participant;
  bool isVisible = false;
  std::optional<std::string> visibilityReason;  // absent when visible
  std::optional<std::string> blockerId;

  friend bool operator==(const TovixSurfaceParticipantDecision&, const TovixSurfaceParticipantDecision&) = default;
};

}  // namespace tovix::apps
