#include "mascot/behavior/mascot_requested_input.h"

#include "platform/json_dates.h"
#include "platform/number_description.h"

namespace tovix::mascot {

std::optional<MascotRequestedBehaviorInput> MascotRequestedInput::requestedBehaviorInput() const {
  const auto family = target.family();
  if (!family) return std::nullopt;
  return MascotRequestedBehaviorInput{source,        *family,       priority, mode,
                                      routingPolicy, inputLifetime, payload,  expiresAt};
}

MascotInputMetadata MascotRequestedInput::inputMetadata() const {
  MascotInputMetadata metadata{
      {"id", id},
      {"type", std::string(targetKind(target))},
      {"priority", platform::doubleDescription(priority)},
      {"mode", std::string(rawValue(mode))},
      {"loopExitMode", std::string(rawValue(routingPolicy.loopExitMode()))},
  };
  metadata.merge(routingPolicy.metadata());
  if (const auto family = target.family()) metadata["family"] = rawValue(*family);
  if (appId) metadata["appId"] = *appId;
  if (expiresAt) metadata["expiresAt"] = platform::formatIso8601(*expiresAt);
  if (dedupeKey) metadata["dedupeKey"] = *dedupeKey;
  metadata["inputLifetime"] = rawValue(inputLifetime);
  if (const auto& composition = performanceComposition) {
    metadata["personality.resolutionId"] = composition->resolutionId;
    metadata["personality.requestedInput"] = composition->requestedInput;
    metadata["personality.providerAppId"] = composition->providerAppId;
    if (composition->selectionId) {
      metadata["personality.selectionId"] = *composition->selectionId;
    } else {
      metadata.erase("personality.selectionId");
    }
    metadata["personality.outcome"] = rawValue(composition->outcome);
  }
  if (const auto speed = payload ? payload->finiteSpeed() : std::nullopt) {
    metadata["motion.speed"] = platform::doubleDescription(*speed);
  }
  return metadata;
}

}  // namespace tovix::mascot
