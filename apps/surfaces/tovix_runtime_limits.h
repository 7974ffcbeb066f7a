#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace tovix::apps {

// The apps runtime's fixed surface limits, built on first use and never
// changed: the preset of every surface archetype, and the props that each
// host-reserved surface accepts.
struct TovixRuntimeLimits {
  TovixRuntimeLimits() = delete;

  // The preset of one surface archetype, as texts of the typed values.
  struct SurfacePresetPolicy {
    std::string layer;          // a TovixSurfaceLayer: panel, notice, overlay, space, hud
    std::string placement;      // beside or over the mascot
    std::string pointer;        // interactive or passthrough
    std::string keyboard;       // a TovixSurfaceKeyboardPolicy
    std::string attentionMode;  // a TovixAppSurfaceAttentionMode
    double attentionPriority = 0;
    std::string multiplicityMode;  // one, many, stack, queue
    // How many may show at once; none: no limit of its own.
    std::optional<std::int64_t> multiplicityLimit;

    friend bool operator==(const SurfacePresetPolicy&, const SurfacePresetPolicy&) = default;
  };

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

  // Keyed by the TovixSurfaceArchetype raw values, one row for each.
  static const std::map<std::string, SurfacePresetPolicy>& surfacePresetPolicies();
  // Keyed by the reserved surface ids.
  static const std::map<std::string, PropSchema>& reservedSurfacePropSchemas();
  // The behaviour names a speech request may ask for.
  static const std::set<std::string>& speechBehaviorNames();
};

}  // namespace tovix::apps
