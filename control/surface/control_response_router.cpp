#include "control/surface/control_response_router.h"

#include "platform/overloaded.h"

namespace tovix::control {

void ControlResponseRouter::route(const ControlResponse& response) {
  const auto& id = response.interactionId;
  std::visit(
      platform::Overloaded{
          [&](const ControlResponse::Decision& d) { resolver_->resolve(id, {d}); },
          [&](const ControlResponse::Answers& a) { resolver_->resolve(id, {a}); },
          [&](const ControlResponse::Feedback& f) { resolver_->resolve(id, {f}); },
          [&](const ControlResponse::Permissions& p) { resolver_->resolve(id, {p}); },
          [&](const ControlResponse::DismissFromOverlay&) { resolver_->dismissFromOverlay(id); },
          [&](const ControlResponse::Collapse&) {
            if (const auto store = store_.lock()) store->collapseInteraction(id);
          },
          [&](const ControlResponse::Expand&) {
            if (const auto store = store_.lock()) store->expandInteraction(id);
          },
          [&](const ControlResponse::AskChoice& answer) {
            const auto store = store_.lock();
            if (!store) return;
            const auto ask = store->activeAskExecution(id);
            if (!ask) return;
            // A deny label ends the row as denied, not as allowed.
            const auto outcome = ask->answer(answer.choice, answer.text);
            closeAsk(*store, id, outcome);
          },
          [&](const ControlResponse::CancelAsk&) {
            const auto store = store_.lock();
            if (!store || !store->activeAskExecution(id)) return;
            closeAsk(*store, id, ResolutionOutcome::unknown);
          },
      },
      response.kind);
}

void ControlResponseRouter::closeAsk(NotificationStore& store, const platform::Uuid& id, ResolutionOutcome outcome) {
  store.removeAskExecution(id);
  store.completeInteractionRow(id, outcome, true);
  store.reload();
  store.interactionLifecycleEvents().emitRequestsChanged();
}

}  // namespace tovix::control
