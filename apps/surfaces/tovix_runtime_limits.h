#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "apps/surface_layout/tovix_surface_archetype_policy.h"

namespace tovix::apps {

// The apps runtime's fixed surface limits, built on first use and never
// changed: the preset of every surface archetype, and the props that each
// host-reserved surface accepts.
struct TovixRuntimeLimits {
  TovixRuntimeLimits() = delete;

  // The rule of one prop of a reserved surface; bounds include their ends.
  struct ReservedSurfacePropRule {
    std::string primitive;  // string, number or boolean
    bool required = false;
    std::optional<double> minimum;
    std::optional<double> maximum;
    // In user-perceived characters.
    std::optional<std::int64_t> minimumLength;
    std::optional<std::int64_t> maximumLength;
    std::optional<std::int64_t> maximumLines;
    // Empty: any text.
    std::set<std::string> enumValues;
  };

  using PropSchema = std::map<std::string, ReservedSurfacePropRule>;

  // One row for each archetype: the layout engine's presets.
  static const std::map<TovixSurfaceArchetype, TovixSurfaceArchetypePolicy>& surfacePresetPolicies();
  // Keyed by the reserved surface ids.
  static const std::map<std::string, PropSchema>& reservedSurfacePropSchemas();
  // The behaviour names a speech request may ask for.
  static const std::set<std::string>& speechBehaviorNames();
};

}  // namespace tovix::apps
