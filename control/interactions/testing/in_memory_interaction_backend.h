#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "control/interactions/interaction_channel.h"
#include "control/interactions/interaction_lifecycle_channel.h"
#include "control/interactions/interaction_resolution_channel.h"
#include "platform/clock.h"
#include "platform/executor.h"

namespace tovix::control::testing {

// A stand-in for the notification store as the backend of interactions: the
// real admission, rows and resolution channel, with the rows kept in memory.
class InMemoryInteractionBackend final : public InteractionChannelBackend,
                                         public InteractionLifecycleBackend,
                                         public InteractionResolutionBackend,
                                         public std::enable_shared_from_this<InMemoryInteractionBackend> {
 public:
  struct Ending {
    platform::Uuid id;
    ResolutionOutcome outcome;
    bool operator==(const Ending&) const = default;
  };

  static std::shared_ptr<InMemoryInteractionBackend> make(platform::Executor& main, const platform::Clock& clock);

  // Made once, on first use, over this backend.
  InteractionChannel& interactionChannel();
  InteractionLifecycleChannel& interactionLifecycleChannel();
  ControlResponseResolving& interactionResolutionChannel() override;

  std::optional<ActiveInteractionPreparation> prepareActiveInteraction(
      const InteractionRequest& request, const std::shared_ptr<ResponseTransport>& transport,
      const std::shared_ptr<InteractionResponseHandling>& responseHandler) override;
  void persistActiveInteraction(ActiveInteractionPreparation preparation,
                                const std::shared_ptr<ResponseTransport>& transport) override;

  ActiveInteractionRegistry& activeInteractions() override { return registry_; }
  ControlInteractionLifecycleEvents& interactionLifecycleEvents() override { return events_; }
  void removeCollapsedInteraction(const platform::Uuid&) override {}
  void completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome, bool markRead) override;
  void reload() override {}
  void checkLiveness() override;
  void sweepOrphanedPending() override;

  // Every row written, oldest first, with its current state.
  const std::vector<NotificationMessage>& rows() const { return rows_; }
  std::optional<NotificationMessage> row(const platform::Uuid& id) const;
  // The interactions ended so far, in order.
  const std::vector<Ending>& endings() const { return endings_; }

  // Removes the interaction and resolves its row; false when it was not open.
  bool end(const platform::Uuid& id, ResolutionOutcome outcome);

 private:
  InMemoryInteractionBackend(platform::Executor& main, const platform::Clock& clock);

  platform::Executor& main_;
  const platform::Clock& clock_;
  ActiveInteractionRegistry registry_;
  std::vector<NotificationMessage> rows_;
  std::vector<Ending> endings_;
  ControlInteractionLifecycleEvents events_;
  std::shared_ptr<InteractionResolutionChannel> resolutionChannel_;
  std::unique_ptr<InteractionChannel> interactionChannel_;
  std::unique_ptr<InteractionLifecycleChannel> lifecycleChannel_;
};

}  // namespace tovix::control::testing
