// The notification store as the backend of interactions: admission and rows
// of requests, the displays of open requests and asks, and their housekeeping.
#include <string>
#include <utility>

#include "control/interactions/plugin_ask_interaction.h"
#include "control/store/notification_store.h"
#include "platform/log.h"

namespace tovix::control {
namespace {

AskInteractionExecution askExecution(const PluginAskState& ask) {
  AskInteractionExecution execution{ask.id, ask.transport, {}};
  for (const auto& option : ask.payload.options) execution.optionLabels.push_back(option.label);
  return execution;
}

}  // namespace

std::optional<ActiveInteractionPreparation> NotificationStore::prepareActiveInteraction(
    const InteractionRequest& request, const std::shared_ptr<ResponseTransport>&,
    const std::shared_ptr<InteractionResponseHandling>& responseHandler) {
  sequence_.check();
  return ActiveInteractionPreparation::prepare(activeInteractions_, request, responseHandler,
                                               environment_.clock.now());
}

void NotificationStore::persistActiveInteraction(ActiveInteractionPreparation preparation,
                                                 const std::shared_ptr<ResponseTransport>& transport) {
  sequence_.check();
  const auto id = preparation.message.id;
  const auto& request = preparation.request;
  activeInteractions_.insert(id, request, transport, preparation.resolvedToolUseId, preparation.responseHandler);
  platform::consoleLine("add() WROTE activeRequests[" + id.shortText() +
                        "], new count=" + std::to_string(activeInteractions_.count()));
  save(preparation.message);
  reload();
  interactionLifecycleEvents_.emitRequestsChanged();
  platform::consoleLine("Permission added: " + request.toolName.value_or("unknown") +
                        " toolUseId=" + preparation.resolvedToolUseId.value_or("nil") + " id=" + id.shortText() +
                        " sid=" + request.sessionId.value_or("?") +
                        " transportAlive=" + (transport->isAlive() ? "true" : "false"));
}

void NotificationStore::completeInteractionRow(const platform::Uuid& id, ResolutionOutcome outcome, bool markRead) {
  const auto now = environment_.clock.now();
  update(id, [&](NotificationMessage& row) {
    row.resolution = outcome;
    row.resolvedAt = now;
    if (markRead) {
      row.isRead = true;
      if (!row.readAt) row.readAt = now;
    }
    row.isActive = false;
  });
}

std::vector<ActiveInteractionDisplay> NotificationStore::activeRequestDisplays() const {
  sequence_.check();
  std::vector<ActiveInteractionDisplay> displays;
  for (const auto& row : pending_) {
    const auto entry = activeInteractions_.entry(row.id);
    if (!entry) continue;
    displays.push_back(ActiveInteractionDisplay::make(
        row, *entry, *environment_.plans, environment_.claudeAccounts.accountBadge(entry->request.transcriptPath)));
  }
  return displays;
}

std::vector<AskInteractionDisplay> NotificationStore::activeAskDisplays() const {
  sequence_.check();
  std::vector<AskInteractionDisplay> displays;
  for (const auto& ask : activeInteractions_.orderedAsks()) {
    displays.push_back(AskInteractionDisplay::make(ask.id, ask.message, ask.payload.title, ask.payload.body,
                                                   PluginAskInteraction{ask}.parsedQuestion(),
                                                   ask.transport->capabilities()));
  }
  return displays;
}

std::optional<platform::Uuid> NotificationStore::firstActiveAskId() const {
  const auto asks = activeInteractions_.orderedAsks();
  if (asks.empty()) return std::nullopt;
  return asks.front().id;
}

std::optional<AskInteractionExecution> NotificationStore::activeAskExecution(const platform::Uuid& id) const {
  const auto ask = activeInteractions_.ask(id);
  if (!ask) return std::nullopt;
  return askExecution(*ask);
}

std::optional<ActiveInteractionExecution> NotificationStore::activeInteractionExecution(
    const platform::Uuid& id) const {
  const auto entry = activeInteractions_.entry(id);
  if (!entry) return std::nullopt;
  return entry->execution();
}

std::optional<AskInteractionExecution> NotificationStore::removeAskExecution(const platform::Uuid& id) {
  const auto ask = activeInteractions_.removeAsk(id);
  if (!ask) return std::nullopt;
  return askExecution(*ask);
}

void NotificationStore::collapseInteraction(const platform::Uuid& id) {
  auto collapsed = collapsed_;
  collapsed.insert(id);
  setCollapsed(std::move(collapsed));
}

void NotificationStore::expandInteraction(const platform::Uuid& id) {
  auto collapsed = collapsed_;
  collapsed.erase(id);
  setCollapsed(std::move(collapsed));
}

void NotificationStore::removeCollapsedInteraction(const platform::Uuid& id) { expandInteraction(id); }

void NotificationStore::setCollapsed(std::set<platform::Uuid> collapsed) {
  sequence_.check();
  collapsed_ = std::move(collapsed);
  changed.emit(Field::collapsed);
}

void NotificationStore::checkLiveness() {
  sequence_.check();
  for (const auto& id : activeInteractions_.deadTransportIDs()) interactionResolutionChannel().silentRemove(id);
}

void NotificationStore::sweepOrphanedPending() {
  sequence_.check();
  std::vector<NotificationMessage> rows;
  try {
    rows = repository_->activePendingRowsExcludingAsks();
  } catch (const std::exception& error) {
    platform::outputLine(std::string("[NotificationStore] sweepOrphanedPending error: ") + error.what());
    return;
  }
  const auto now = environment_.clock.now();
  bool attempted = false;
  for (const auto& row : rows) {
    if (activeInteractions_.hasTransport(row.id)) continue;
    attempted = true;
    update(row.id, [now](NotificationMessage& orphan) {
      orphan.resolution = ResolutionOutcome::unknown;
      orphan.isActive = false;
      orphan.resolvedAt = now;
    });
  }
  if (attempted) reload();
}

void NotificationStore::resetActiveInteractionRuntimeForStorageBoundary() {
  sequence_.check();
  const auto drained = activeInteractions_.drainForShutdown();
  for (const auto& id : drained.askIDs) completeInteractionRow(id, ResolutionOutcome::unknown, true);
  for (const auto& id : drained.interactionIDs) completeInteractionRow(id, ResolutionOutcome::unknown, false);
  setCollapsed({});
  if (drained.askIDs.empty() && drained.interactionIDs.empty()) return;
  reload();
  interactionLifecycleEvents_.emitRequestsChanged();
  // Submitters waiting on these requests resume now rather than never.
  if (!drained.requestIDs.empty()) interactionLifecycleEvents_.emitInteractionsDropped(drained.requestIDs);
}

}  // namespace tovix::control
