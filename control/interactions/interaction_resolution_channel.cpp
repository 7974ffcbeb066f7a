#include "control/interactions/interaction_resolution_channel.h"

#include "platform/log.h"

namespace tovix::control {
namespace {

std::optional<ActiveInteractionExecution> executionOf(InteractionResolutionBackend& backend,
                                                      const platform::Uuid& id) {
  const auto entry = backend.activeInteractions().entry(id);
  if (!entry) return std::nullopt;
  return entry->execution();
}

}  // namespace

void InteractionResolutionChannel::resolve(const platform::Uuid& id, const InteractionResolutionKind& kind) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  platform::consoleLine("resolve ENTRY id=" + id.shortText() +
                        " requests.count=" + std::to_string(backend->activeInteractions().count()));
  const auto execution = executionOf(*backend, id);
  if (!execution) {
    platform::consoleLine("resolve(" + id.shortText() + ") bailed - no active interaction execution");
    return;
  }
  backend->removeCollapsedInteraction(id);
  const auto outcome = execution->responseHandler->handle(kind, execution->request);
  finish(*backend, *execution, outcome, true, {InteractionEnding::Answered{kind, execution->request}});
}

void InteractionResolutionChannel::dismissFromOverlay(const platform::Uuid& id) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  const auto execution = executionOf(*backend, id);
  if (!execution) {
    silentRemove(id);
    return;
  }
  execution->responseHandler->dismiss(execution->request);
  backend->removeCollapsedInteraction(id);
  finish(*backend, *execution, ResolutionOutcome::unknown, false, {InteractionEnding::Dismissed{}});
}

void InteractionResolutionChannel::silentRemove(const platform::Uuid& id) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  auto& registry = backend->activeInteractions();
  platform::consoleLine("silentRemove ENTRY id=" + id.shortText() +
                        " requests.count=" + std::to_string(registry.count()) +
                        " transports.count=" + std::to_string(registry.count()));
  const auto execution = executionOf(*backend, id);
  if (!execution) {
    platform::consoleLine("silentRemove(" + id.shortText() + ") - no request in map (already removed?)");
    return;
  }
  platform::consoleLine("silentRemove(" + id.shortText() + ") tool=" +
                        execution->debugToolName.value_or("?") + " sid=" + execution->debugSessionId.value_or("?"));
  completeActiveInteraction(*backend, id, ResolutionOutcome::unknown, {InteractionEnding::Removed{}}, execution);
}

void InteractionResolutionChannel::activeInteractionRemoteClosed(const platform::Uuid& id) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  platform::consoleLine("onRemoteClose fired for " + id.shortText());
  if (backend->activeInteractions().isReleasedNativePromptPreview(id)) return;
  completeActiveInteraction(*backend, id, ResolutionOutcome::expired, {InteractionEnding::AgentClosed{}},
                            std::nullopt);
}

void InteractionResolutionChannel::releaseToNativePromptPreview(const platform::Uuid& id) {
  sequence_.check();
  const auto backend = backend_.lock();
  if (!backend) return;
  const auto execution = executionOf(*backend, id);
  if (!execution || !execution->transport->usesNativePromptHandoff()) return;
  backend->activeInteractions().markReleasedNativePromptPreview(id);
  execution->transport->releaseNativePromptIfSupported();
  backend->reload();
  backend->interactionLifecycleEvents().emitRequestsChanged();
}

void InteractionResolutionChannel::completeActiveInteraction(InteractionResolutionBackend& backend,
                                                             const platform::Uuid& id, ResolutionOutcome outcome,
                                                             InteractionEnding ending,
                                                             std::optional<ActiveInteractionExecution> execution) {
  if (!execution) execution = executionOf(backend, id);
  if (!execution) {
    platform::consoleLine("completeActiveInteraction(" + id.shortText() +
                          ") - no active interaction execution");
    return;
  }
  backend.removeCollapsedInteraction(id);
  finish(backend, *execution, outcome, false, std::move(ending));
}

void InteractionResolutionChannel::finish(InteractionResolutionBackend& backend,
                                          const ActiveInteractionExecution& execution, ResolutionOutcome outcome,
                                          bool markRead, InteractionEnding ending) {
  backend.completeInteractionRow(execution.id, outcome, markRead);
  backend.activeInteractions().removeRuntimeState(execution.id);
  backend.reload();
  auto& events = backend.interactionLifecycleEvents();
  events.emitRequestsChanged();
  const ReportedInteractionEnding reporting(execution.resolution.requestId, std::move(ending));
  events.emitResolved(execution.resolution, outcome);
}

}  // namespace tovix::control
