#pragma once

#include <map>
#include <memory>

#include "control/interactions/control_interaction_lifecycle_events.h"
#include "control/interactions/interaction_channel.h"
#include "control/interactions/native_prompt_preview_releasing.h"
#include "platform/completion.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/task.h"

namespace tovix::control {

// Where an agent's app submits an interaction and waits until it has ended,
// whatever the ending. An interaction that only the agent's own terminal can
// answer is handed back to it at once and stays as a preview; its submitter
// waits for the preview's end. Main thread only.
class ControlInteractionCoordinator {
 public:
  // Watches `lifecycleEvents` for the ends of interactions for as long as it
  // lives. The three collaborators must outlive the coordinator.
  static std::shared_ptr<ControlInteractionCoordinator> make(InteractionAdding& interactionAdder,
                                                             NativePromptPreviewReleasing& nativePromptPreviewReleaser,
                                                             ControlInteractionLifecycleEvents& lifecycleEvents);
  // Releases the submitters still waiting.
  ~ControlInteractionCoordinator();

  // Ends when the interaction was resolved or dropped, at once when it was
  // not admitted, or at resumeAll(). Run it on the main loop. A request whose
  // submitter still waits is a repeat: it gets its handler's duplicate
  // answer and ends at once.
  platform::Task<void> interact(InteractionRequest request, std::shared_ptr<ResponseTransport> transport,
                                std::shared_ptr<InteractionResponseHandling> responseHandler);
  // Releases every waiting submitter; the interactions stay as they are.
  void resumeAll();

  std::size_t waitingCount() const { return activeContinuations_.size(); }

 private:
  ControlInteractionCoordinator(InteractionAdding& interactionAdder,
                                NativePromptPreviewReleasing& nativePromptPreviewReleaser);
  void resume(const platform::Uuid& requestId);

  InteractionAdding& interactionAdder_;
  NativePromptPreviewReleasing& nativePromptPreviewReleaser_;
  std::map<platform::Uuid, platform::Completion<void>> activeContinuations_;
  platform::SequenceChecker sequence_{"ControlInteractionCoordinator"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::control
