#include "control/interactions/native_prompt_interaction_response_handler.h"

namespace tovix::control {

ResolutionOutcome NativePromptInteractionResponseHandler::handle(const InteractionResolutionKind& resolution,
                                                                 const InteractionRequest&) {
  transport_->releaseNativePromptIfSupported();
  const auto* decision = std::get_if<InteractionResolutionKind::Decision>(&resolution.value);
  return decision && decision->isExpired ? ResolutionOutcome::expired : ResolutionOutcome::unknown;
}

void NativePromptInteractionResponseHandler::dismiss(const InteractionRequest&) {
  transport_->releaseNativePromptIfSupported();
}

void NativePromptInteractionResponseHandler::resolveDuplicate(const InteractionRequest&) {
  transport_->releaseNativePromptIfSupported();
}

}  // namespace tovix::control
