#include "diagnostics/mascot_playback_properties.h"

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using mascot::MascotInputLifetime;
using mascot::MascotPerformanceResolutionOutcome;

// The names analytics gives these, which differ from the mascot's own.
constexpr auto kOutcomeNames = platform::enumNames<MascotPerformanceResolutionOutcome>({
    {MascotPerformanceResolutionOutcome::selected, "selected"},
    {MascotPerformanceResolutionOutcome::unchanged, "unchanged"},
    {MascotPerformanceResolutionOutcome::invalidTarget, "invalid_target"},
    {MascotPerformanceResolutionOutcome::unsupportedTarget, "unsupported_target"},
    {MascotPerformanceResolutionOutcome::providerError, "provider_error"},
});
constexpr auto kLifetimeNames = platform::enumNames<MascotInputLifetime>(
    {{MascotInputLifetime::pulse, "pulse"}, {MascotInputLifetime::held, "hold"}});

void setIfPresent(AnalyticsProperties& properties, const char* key, const std::optional<std::string>& value) {
  if (value) properties[key] = *value;
}

}  // namespace

AnalyticsProperties mascotPlaybackProperties(const std::string& animationId, const std::string& animationLabel,
                                             bool isLoop, const std::optional<std::string>& edgeId,
                                             const std::optional<std::string>& nodeId,
                                             const mascot::MascotInputOrigin& origin) {
  AnalyticsProperties properties = {{"request_id", origin.requestId},
                                    {"animation_id", animationId},
                                    {"animation_label", animationLabel},
                                    {"playback_kind", isLoop ? "loop" : "transition"},
                                    {"is_loop", isLoop}};
  setIfPresent(properties, "resolution_id", origin.resolutionId);
  setIfPresent(properties, "requested_input", origin.requestedInput);
  setIfPresent(properties, "delivered_input", origin.deliveredInput);
  setIfPresent(properties, "source_app_id", origin.appId);
  setIfPresent(properties, "input_source", origin.inputSource);
  setIfPresent(properties, "personality_app_id", origin.personalityAppId);
  setIfPresent(properties, "personality_outcome", origin.personalityOutcome);
  setIfPresent(properties, "personality_selection_id", origin.personalitySelectionId);
  setIfPresent(properties, "edge_id", edgeId);
  setIfPresent(properties, "node_id", nodeId);
  return properties;
}

bool admitsPerformanceResolution(const std::string& requestId, const std::string& deliveryOutcome,
                                 BoundedKeySet& sent) {
  if (deliveryOutcome != "fallback" && deliveryOutcome != "unsupported") return false;
  return sent.insert(requestId + "|" + deliveryOutcome);
}

AnalyticsProperties mascotPerformanceResolutionProperties(const std::string& resolutionId,
                                                          const mascot::MascotRequestedInput& request,
                                                          const std::string& requestedInput,
                                                          const std::optional<std::string>& deliveredInput,
                                                          const std::string& deliveryOutcome) {
  const auto& composition = request.performanceComposition;
  AnalyticsProperties properties = {
      {"resolution_id", resolutionId},
      {"request_id", request.id},
      {"requested_input", requestedInput},
      {"delivery_outcome", deliveryOutcome},
      {"input_source", request.source},
      {"personality_evaluated", composition.has_value()},
      {"personality_selected_variation",
       composition && composition->outcome == MascotPerformanceResolutionOutcome::selected},
      {"personality_changed_input", deliveredInput && *deliveredInput != requestedInput},
      {"input_lifetime", kLifetimeNames.name(request.inputLifetime)},
  };
  setIfPresent(properties, "delivered_input", deliveredInput);
  setIfPresent(properties, "source_app_id", request.appId);
  if (composition) {
    properties["personality_app_id"] = composition->providerAppId;
    properties["personality_outcome"] = kOutcomeNames.name(composition->outcome);
    setIfPresent(properties, "personality_selection_id", composition->selectionId);
  }
  return properties;
}

}  // namespace tovix::diagnostics
