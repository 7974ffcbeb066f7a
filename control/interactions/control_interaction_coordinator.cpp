#include "control/interactions/control_interaction_coordinator.h"

#include "platform/log.h"

namespace tovix::control {

std::shared_ptr<ControlInteractionCoordinator> ControlInteractionCoordinator::make(
    InteractionAdding& interactionAdder, NativePromptPreviewReleasing& nativePromptPreviewReleaser,
    ControlInteractionLifecycleEvents& lifecycleEvents) {
  std::shared_ptr<ControlInteractionCoordinator> coordinator(
      new ControlInteractionCoordinator(interactionAdder, nativePromptPreviewReleaser));
  // Never removed: the events may outlive the coordinator, so they reach it
  // only while it lives.
  const auto entry = coordinator->lifetime_.entry();
  lifecycleEvents.addResolvedHandler(
      [self = coordinator.get(), entry](const InteractionResolution& resolution, ResolutionOutcome) {
        if (entry.enter()) self->resume(resolution.requestId);
      });
  lifecycleEvents.addInteractionsDroppedHandler(
      [self = coordinator.get(), entry](const std::vector<platform::Uuid>& requestIds) {
        // A resumed submitter may let the coordinator go.
        for (const auto& requestId : requestIds)
          if (entry.enter()) self->resume(requestId);
      });
  return coordinator;
}

ControlInteractionCoordinator::ControlInteractionCoordinator(InteractionAdding& interactionAdder,
                                                             NativePromptPreviewReleasing& nativePromptPreviewReleaser)
    : interactionAdder_(interactionAdder), nativePromptPreviewReleaser_(nativePromptPreviewReleaser) {}

ControlInteractionCoordinator::~ControlInteractionCoordinator() {
  // The submitters it releases may end interactions; their ends find it gone.
  lifetime_.close();
  resumeAll();
}

platform::Task<void> ControlInteractionCoordinator::interact(
    InteractionRequest request, std::shared_ptr<ResponseTransport> transport,
    std::shared_ptr<InteractionResponseHandling> responseHandler) {
  sequence_.check();
  if (activeContinuations_.count(request.id)) {
    platform::consoleLine("interact() bailed - request " + request.id.shortText() + " is already waiting");
    responseHandler->resolveDuplicate(request);
    co_return;
  }
  platform::Completion<void> ended;
  activeContinuations_.emplace(request.id, ended);
  const auto id = interactionAdder_.add(request, transport, responseHandler);
  if (!id) {
    resume(request.id);
  } else if (transport->usesNativePromptHandoff()) {
    nativePromptPreviewReleaser_.releaseToNativePromptPreview(*id);
  }
  co_await ended.wait();
}

void ControlInteractionCoordinator::resumeAll() {
  sequence_.check();
  auto waiting = std::exchange(activeContinuations_, {});
  for (auto& [requestId, ended] : waiting) ended.resolve();
}

void ControlInteractionCoordinator::resume(const platform::Uuid& requestId) {
  sequence_.check();
  const auto found = activeContinuations_.find(requestId);
  if (found == activeContinuations_.end()) return;
  auto ended = std::move(found->second);
  activeContinuations_.erase(found);
  ended.resolve();
}

}  // namespace tovix::control
