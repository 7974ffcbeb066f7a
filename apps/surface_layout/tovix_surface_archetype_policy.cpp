#include "apps/surface_layout/tovix_surface_archetype_policy.h"

#include <array>

namespace tovix::apps {

namespace {

using Layer = TovixSurfaceLayer;
using Kind = TovixSurfacePlacementKind;
using Pointer = TovixAppSurfaceHitTest;
using Keyboard = TovixSurfaceKeyboardPolicy;
using Mode = TovixAppSurfaceAttentionMode;
using Multiplicity = TovixAppSurfaceMultiplicityMode;

// Indexed by archetype: panel, notice, decoration, space, hud.
constexpr std::array<TovixSurfaceArchetypePolicy, 5> kPolicies{{
    {Layer::panel, Kind::beside, Pointer::interactive, Keyboard::focusable, Mode::exclusive, 50, Multiplicity::one,
     std::nullopt},
    {Layer::notice, Kind::beside, Pointer::interactive, Keyboard::passive, Mode::background, 50, Multiplicity::stack,
     3},
    {Layer::overlay, Kind::over, Pointer::passthrough, Keyboard::passive, Mode::coexist, 50, Multiplicity::many,
     std::nullopt},
    {Layer::space, Kind::over, Pointer::interactive, Keyboard::focusable, Mode::exclusive, 50, Multiplicity::one,
     std::nullopt},
    {Layer::hud, Kind::beside, Pointer::passthrough, Keyboard::passive, Mode::background, 50, Multiplicity::one,
     std::nullopt},
}};

}  // namespace

const TovixSurfaceArchetypePolicy& archetypePolicy(TovixSurfaceArchetype archetype) {
  return kPolicies[static_cast<std::size_t>(archetype)];
}

}  // namespace tovix::apps
