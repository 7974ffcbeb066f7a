#pragma once

#include <memory>
#include <optional>

#include "control/interactions/active_interaction_registry.h"
#include "control/interactions/control_interaction_lifecycle_events.h"
#include "control/interactions/control_response_resolving.h"
#include "control/interactions/interaction_ending.h"
#include "control/interactions/native_prompt_preview_releasing.h"
#include "control/notifications/notification_message.h"
#include "platform/sequence_checker.h"

namespace tovix::control {

// The store that owns the open interactions, as the resolution channel uses it.
class InteractionResolutionBackend {
 public:
  virtual ~InteractionResolutionBackend() = default;
  virtual ActiveInteractionRegistry& activeInteractions() = 0;
  virtual ControlInteractionLifecycleEvents& interactionLifecycleEvents() = 0;
  virtual void removeCollapsedInteraction(const platform::Uuid& id) = 0;
  // Closes the interaction's row with `outcome`; neither reloads nor tells
  // observers.
  virtual void completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome, bool markRead) = 0;
  virtual void reload() = 0;
};

// The one place where an open interaction ends: answered, dismissed, removed
// or closed by its agent, each exactly once, with its row closed, its runtime
// state dropped and its observers told; or handed back to the agent's own
// prompt while its card stays as a preview. Does nothing once the backend is
// gone. Main thread only.
class InteractionResolutionChannel final : public ControlResponseResolving, public NativePromptPreviewReleasing {
 public:
  explicit InteractionResolutionChannel(std::weak_ptr<InteractionResolutionBackend> backend)
      : backend_(std::move(backend)) {}

  void resolve(const platform::Uuid& id, const InteractionResolutionKind& kind) override;
  void dismissFromOverlay(const platform::Uuid& id) override;
  void silentRemove(const platform::Uuid& id) override;
  void activeInteractionRemoteClosed(const platform::Uuid& id) override;
  void releaseToNativePromptPreview(const platform::Uuid& id) override;

 private:
  void completeActiveInteraction(InteractionResolutionBackend& backend, const platform::Uuid& id,
                                 ResolutionOutcome outcome, InteractionEnding ending,
                                 std::optional<ActiveInteractionExecution> execution);
  // Every step after the agent was told, in order: row, runtime state,
  // reload, change events, then the resolution with its ending.
  void finish(InteractionResolutionBackend& backend, const ActiveInteractionExecution& execution,
              ResolutionOutcome outcome, bool markRead, InteractionEnding ending);

  std::weak_ptr<InteractionResolutionBackend> backend_;
  platform::SequenceChecker sequence_{"InteractionResolutionChannel"};
};

}  // namespace tovix::control
