#include "control/interactions/control_interaction_lifecycle_events.h"

namespace tovix::control {

template <class Fn>
platform::Uuid ControlInteractionLifecycleEvents::add(Handlers<Fn>& handlers, Fn handler) {
  sequence_.check();
  const auto token = platform::Uuid::random();
  handlers.byToken.emplace(token, std::move(handler));
  return token;
}

platform::Uuid ControlInteractionLifecycleEvents::addResolvedHandler(ResolvedHandler handler) {
  return add(resolvedHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addActiveRequestsChangedHandler(Handler handler) {
  return add(activeRequestsChangedHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addActiveRequestCountChangedHandler(Handler handler) {
  return add(activeRequestCountChangedHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addVisibleContentChangedHandler(Handler handler) {
  return add(visibleContentChangedHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addToastVisibilityChangedHandler(Handler handler) {
  return add(toastVisibilityChangedHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addRequestTextInputFocusHandler(Handler handler) {
  return add(requestTextInputFocusHandlers_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addInteractionsDroppedHandler(DroppedHandler handler) {
  return add(interactionsDroppedHandlers_, std::move(handler));
}

void ControlInteractionLifecycleEvents::remove(const platform::Uuid& token) {
  sequence_.check();
  resolvedHandlers_.byToken.erase(token);
  activeRequestsChangedHandlers_.byToken.erase(token);
  activeRequestCountChangedHandlers_.byToken.erase(token);
  visibleContentChangedHandlers_.byToken.erase(token);
  toastVisibilityChangedHandlers_.byToken.erase(token);
  requestTextInputFocusHandlers_.byToken.erase(token);
  interactionsDroppedHandlers_.byToken.erase(token);
}

void ControlInteractionLifecycleEvents::emitResolved(const InteractionResolution& resolution,
                                                     ResolutionOutcome outcome) {
  sequence_.check();
  resolvedHandlers_.emit(resolution, outcome);
}
void ControlInteractionLifecycleEvents::emitActiveRequestsChanged() {
  sequence_.check();
  activeRequestsChangedHandlers_.emit();
}
void ControlInteractionLifecycleEvents::emitActiveRequestCountChanged() {
  sequence_.check();
  activeRequestCountChangedHandlers_.emit();
}
void ControlInteractionLifecycleEvents::emitVisibleContentChanged() {
  sequence_.check();
  visibleContentChangedHandlers_.emit();
}
void ControlInteractionLifecycleEvents::emitRequestsChanged() {
  emitActiveRequestsChanged();
  emitActiveRequestCountChanged();
  emitVisibleContentChanged();
}
void ControlInteractionLifecycleEvents::emitToastVisibilityChanged() {
  sequence_.check();
  toastVisibilityChangedHandlers_.emit();
}
void ControlInteractionLifecycleEvents::emitRequestTextInputFocus() {
  sequence_.check();
  requestTextInputFocusHandlers_.emit();
}
void ControlInteractionLifecycleEvents::emitInteractionsDropped(const std::vector<platform::Uuid>& requestIds) {
  sequence_.check();
  interactionsDroppedHandlers_.emit(requestIds);
}

}  // namespace tovix::control
