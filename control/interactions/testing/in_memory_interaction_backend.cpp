#include "control/interactions/testing/in_memory_interaction_backend.h"

#include <algorithm>

#include "platform/log.h"

namespace tovix::control::testing {

std::shared_ptr<InMemoryInteractionBackend> InMemoryInteractionBackend::make(platform::Executor& main,
                                                                             const platform::Clock& clock) {
  return std::shared_ptr<InMemoryInteractionBackend>(new InMemoryInteractionBackend(main, clock));
}

InMemoryInteractionBackend::InMemoryInteractionBackend(platform::Executor& main, const platform::Clock& clock)
    : main_(main), clock_(clock) {}

ControlResponseResolving& InMemoryInteractionBackend::interactionResolutionChannel() {
  if (!resolutionChannel_) resolutionChannel_ = std::make_shared<InteractionResolutionChannel>(weak_from_this());
  return *resolutionChannel_;
}

InteractionChannel& InMemoryInteractionBackend::interactionChannel() {
  if (!interactionChannel_) interactionChannel_ = std::make_unique<InteractionChannel>(weak_from_this(), main_);
  return *interactionChannel_;
}

InteractionLifecycleChannel& InMemoryInteractionBackend::interactionLifecycleChannel() {
  if (!lifecycleChannel_) {
    interactionResolutionChannel();
    lifecycleChannel_ = std::make_unique<InteractionLifecycleChannel>(weak_from_this(), resolutionChannel_, clock_);
  }
  return *lifecycleChannel_;
}

std::optional<ActiveInteractionPreparation> InMemoryInteractionBackend::prepareActiveInteraction(
    const InteractionRequest& request, const std::shared_ptr<ResponseTransport>&,
    const std::shared_ptr<InteractionResponseHandling>& responseHandler) {
  return ActiveInteractionPreparation::prepare(registry_, request, responseHandler, clock_.now());
}

void InMemoryInteractionBackend::persistActiveInteraction(ActiveInteractionPreparation preparation,
                                                          const std::shared_ptr<ResponseTransport>& transport) {
  const auto id = preparation.message.id;
  const auto& request = preparation.request;
  registry_.insert(id, request, transport, preparation.resolvedToolUseId, preparation.responseHandler);
  platform::consoleLine("add() WROTE activeRequests[" + id.shortText() +
                        "], new count=" + std::to_string(registry_.count()));
  rows_.push_back(std::move(preparation.message));
  platform::consoleLine("Permission added: " + request.toolName.value_or("unknown") +
                        " toolUseId=" + preparation.resolvedToolUseId.value_or("nil") + " id=" + id.shortText() +
                        " sid=" + request.sessionId.value_or("?") +
                        " transportAlive=" + (transport->isAlive() ? "true" : "false"));
}

void InMemoryInteractionBackend::checkLiveness() {
  for (const auto& id : registry_.deadTransportIDs()) interactionResolutionChannel().silentRemove(id);
}

void InMemoryInteractionBackend::sweepOrphanedPending() {
  for (auto& row : rows_) {
    if (row.isActive && row.resolution == ResolutionOutcome::pending && !registry_.entry(row.id)) {
      row.resolution = ResolutionOutcome::unknown;
      row.isActive = false;
      row.resolvedAt = clock_.now();
    }
  }
}

std::optional<NotificationMessage> InMemoryInteractionBackend::row(const platform::Uuid& id) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const auto& row) { return row.id == id; });
  if (found == rows_.end()) return std::nullopt;
  return *found;
}

bool InMemoryInteractionBackend::end(const platform::Uuid& id, ResolutionOutcome outcome) {
  if (!registry_.entry(id)) return false;
  registry_.removeRuntimeState(id);
  completeInteractionRow(id, outcome, false);
  return true;
}

void InMemoryInteractionBackend::completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome,
                                                        bool markRead) {
  for (auto& row : rows_) {
    if (row.id != id) continue;
    row.resolution = outcome;
    row.resolvedAt = clock_.now();
    row.isActive = false;
    if (markRead) row.isRead = true;
  }
  endings_.push_back({id, outcome});
}

}  // namespace tovix::control::testing
