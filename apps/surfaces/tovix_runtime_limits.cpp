#include "apps/surfaces/tovix_runtime_limits.h"

namespace tovix::apps {

namespace {

using Rule = TovixRuntimeLimits::ReservedSurfacePropRule;

Rule text(bool required, std::optional<std::int64_t> minimumLength = std::nullopt,
          std::optional<std::int64_t> maximumLength = std::nullopt) {
  return {.primitive = "string", .required = required, .minimumLength = minimumLength, .maximumLength = maximumLength};
}

Rule number(double minimum, double maximum) {
  return {.primitive = "number", .required = false, .minimum = minimum, .maximum = maximum};
}

}  // namespace

const std::map<TovixSurfaceArchetype, TovixSurfaceArchetypePolicy>& TovixRuntimeLimits::surfacePresetPolicies() {
  static const auto policies = [] {
    std::map<TovixSurfaceArchetype, TovixSurfaceArchetypePolicy> rows;
    for (const auto archetype : kTovixSurfaceArchetypeNames.values())
      rows.emplace(archetype, archetypePolicy(archetype));
    return rows;
  }();
  return policies;
}

const std::set<std::string>& TovixRuntimeLimits::speechBehaviorNames() {
  static const std::set<std::string> names = {"rest",      "attention", "working", "focus",   "celebrate",
                                              "error",     "waiting",   "interact", "ambient", "rhythm"};
  return names;
}

const std::map<std::string, TovixRuntimeLimits::PropSchema>& TovixRuntimeLimits::reservedSurfacePropSchemas() {
  static const std::map<std::string, PropSchema> schemas = [] {
    auto speechText = text(true, 1, 160);
    speechText.maximumLines = 4;
    auto mode = text(false);
    mode.enumValues = {"background", "exclusive", "interrupt"};
    auto behavior = text(false);
    behavior.enumValues = speechBehaviorNames();
    return std::map<std::string, PropSchema>{
        {"tovix.speech",
         {{"text", speechText},
          {"typing", {.primitive = "boolean"}},
          {"mode", mode},
          {"priority", number(0, 100)},
          {"behavior", behavior}}},
        {"tovix.toast", {{"title", text(true, 1, 80)}, {"body", text(false, std::nullopt, 240)}}},
        {"tovix.status",
         {{"title", text(true, 1, 48)},
          {"subtitle", text(false, std::nullopt, 80)},
          {"value", text(false)},
          {"progress", number(0, 1)},
          {"icon", text(false)}}},
    };
  }();
  return schemas;
}

}  // namespace tovix::apps
