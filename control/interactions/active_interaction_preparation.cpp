#include "control/interactions/active_interaction_preparation.h"

#include "control/interactions/active_interaction_notification_factory.h"
#include "platform/log.h"

namespace tovix::control {

std::optional<ActiveInteractionPreparation> ActiveInteractionPreparation::prepare(
    ActiveInteractionRegistry& registry, const InteractionRequest& request,
    const std::shared_ptr<InteractionResponseHandling>& responseHandler, platform::Date now) {
  const auto cachedToolUseId = registry.takeCachedToolUseId(request);
  const auto decision = InteractionArbiter::resolveAdmission(request, cachedToolUseId, registry.snapshots());
  const auto* admitted = std::get_if<AdmitInteraction>(&decision);
  if (!admitted) {
    platform::consoleLine("add() bailed - duplicate request sid=" + request.sessionId.value_or("?") +
                          " tool=" + request.toolName.value_or("?"));
    responseHandler->resolveDuplicate(request);
    return std::nullopt;
  }
  const auto& toolUseId = admitted->resolvedToolUseId;
  if (request.sessionId && toolUseId &&
      registry.consumeResolvedToolUseTombstone(*request.sessionId, *toolUseId, now)) {
    platform::consoleLine("add() bailed - resolved before insert (tombstone) sid=" + *request.sessionId +
                          " tuid=" + *toolUseId);
    responseHandler->resolveDuplicate(request);
    return std::nullopt;
  }
  auto message = ActiveInteractionNotificationFactory::makeMessage(request, now);
  if (!message) {
    platform::consoleLine("add() bailed - active interaction message returned nil for " +
                          request.toolName.value_or("?"));
    return std::nullopt;
  }
  return ActiveInteractionPreparation{request, std::move(*message), toolUseId, responseHandler};
}

}  // namespace tovix::control
