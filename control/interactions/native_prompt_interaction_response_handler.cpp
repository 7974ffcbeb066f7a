#include "control/interactions/native_prompt_interaction_response_handler.h"

namespace tovix::control {

ResolutionOutcome NativePromptInteractionResponseHandler::deliver(const InteractionResolutionKind&,
                                                                  const InteractionRequest&) {
  transport().releaseNativePromptIfSupported();
  return ResolutionOutcome::unknown;
}

void NativePromptInteractionResponseHandler::dismiss(const InteractionRequest&) {
  transport().releaseNativePromptIfSupported();
}

void NativePromptInteractionResponseHandler::resolveDuplicate(const InteractionRequest&) {
  transport().releaseNativePromptIfSupported();
}

}  // namespace tovix::control
