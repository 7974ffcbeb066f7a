#pragma once

#include <cstdint>
#include <optional>

#include "apps/surface_layout/tovix_app_surface_multiplicity.h"
#include "apps/surface_layout/tovix_app_surface_presentation.h"
#include "apps/surface_layout/tovix_surface_archetype.h"
#include "apps/surface_layout/tovix_surface_attention.h"
#include "apps/surface_layout/tovix_surface_keyboard_policy.h"
#include "platform/enum_names.h"

namespace tovix::apps {

enum class TovixSurfaceLayer : std::uint8_t { panel, notice, overlay, space, hud };

inline constexpr auto kTovixSurfaceLayerNames = platform::enumNames<TovixSurfaceLayer>({
    {TovixSurfaceLayer::panel, "panel"},
    {TovixSurfaceLayer::notice, "notice"},
    {TovixSurfaceLayer::overlay, "overlay"},
    {TovixSurfaceLayer::space, "space"},
    {TovixSurfaceLayer::hud, "hud"},
});

// beside: next to the mascot; over: covering it.
enum class TovixSurfacePlacementKind : std::uint8_t { beside, over };

// The defaults every surface of one archetype starts from.
struct TovixSurfaceArchetypePolicy {
  TovixSurfaceLayer layer;
  TovixSurfacePlacementKind placement;
  TovixAppSurfaceHitTest pointer;
  TovixSurfaceKeyboardPolicy keyboard;
  TovixAppSurfaceAttentionMode attentionMode;
  double attentionPriority;
  TovixAppSurfaceMultiplicityMode multiplicityMode;
  std::optional<std::int64_t> multiplicityLimit;

  friend bool operator==(const TovixSurfaceArchetypePolicy&, const TovixSurfaceArchetypePolicy&) = default;
};

// The preset row of the archetype.
const TovixSurfaceArchetypePolicy& archetypePolicy(TovixSurfaceArchetype archetype);

}  // namespace tovix::apps
