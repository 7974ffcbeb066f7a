#include "control/interactions/control_interaction_lifecycle_events.h"

namespace tovix::control {

template <class... Args>
platform::Uuid ControlInteractionLifecycleEvents::add(platform::Signal<Args...>& signal,
                                                      std::function<void(Args...)> handler) {
  sequence_.check();
  const auto token = platform::Uuid::random();
  connections_.emplace(token, signal.connect(std::move(handler)));
  return token;
}

platform::Uuid ControlInteractionLifecycleEvents::addResolvedHandler(ResolvedHandler handler) {
  return add(resolved_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addActiveRequestsChangedHandler(Handler handler) {
  return add(activeRequestsChanged_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addActiveRequestCountChangedHandler(Handler handler) {
  return add(activeRequestCountChanged_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addVisibleContentChangedHandler(Handler handler) {
  return add(visibleContentChanged_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addToastVisibilityChangedHandler(Handler handler) {
  return add(toastVisibilityChanged_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addRequestTextInputFocusHandler(Handler handler) {
  return add(requestTextInputFocus_, std::move(handler));
}
platform::Uuid ControlInteractionLifecycleEvents::addInteractionsDroppedHandler(DroppedHandler handler) {
  return add(interactionsDropped_, std::move(handler));
}

void ControlInteractionLifecycleEvents::remove(const platform::Uuid& token) {
  sequence_.check();
  const auto connection = connections_.find(token);
  if (connection == connections_.end()) return;
  connection->second.disconnect();
  connections_.erase(connection);
}

void ControlInteractionLifecycleEvents::emitResolved(const InteractionResolution& resolution,
                                                     ResolutionOutcome outcome) {
  sequence_.check();
  resolved_.emit(resolution, outcome);
}
void ControlInteractionLifecycleEvents::emitActiveRequestsChanged() {
  sequence_.check();
  activeRequestsChanged_.emit();
}
void ControlInteractionLifecycleEvents::emitActiveRequestCountChanged() {
  sequence_.check();
  activeRequestCountChanged_.emit();
}
void ControlInteractionLifecycleEvents::emitVisibleContentChanged() {
  sequence_.check();
  visibleContentChanged_.emit();
}
void ControlInteractionLifecycleEvents::emitRequestsChanged() {
  emitActiveRequestsChanged();
  emitActiveRequestCountChanged();
  emitVisibleContentChanged();
}
void ControlInteractionLifecycleEvents::emitToastVisibilityChanged() {
  sequence_.check();
  toastVisibilityChanged_.emit();
}
void ControlInteractionLifecycleEvents::emitRequestTextInputFocus() {
  sequence_.check();
  requestTextInputFocus_.emit();
}
void ControlInteractionLifecycleEvents::emitInteractionsDropped(const std::vector<platform::Uuid>& requestIds) {
  sequence_.check();
  interactionsDropped_.emit(requestIds);
}

}  // namespace tovix::control
