#pragma once

#include <functional>
#include <map>
#include <vector>

#include "control/interactions/interaction_resolution.h"
#include "control/notifications/notification_message.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "platform/uuid.h"

namespace tovix::control {

// The interaction notifications, each a signal whose handlers are registered
// under a random token. An emission calls the handlers registered when it
// starts and not removed since, in the order they were added; handlers that
// are never removed must hold their owners weakly. Main thread only.
class ControlInteractionLifecycleEvents {
 public:
  using ResolvedHandler = std::function<void(const InteractionResolution&, ResolutionOutcome)>;
  // The request ids of interactions ended without a resolution.
  using DroppedHandler = std::function<void(const std::vector<platform::Uuid>&)>;
  using Handler = std::function<void()>;

  platform::Uuid addResolvedHandler(ResolvedHandler handler);
  platform::Uuid addActiveRequestsChangedHandler(Handler handler);
  platform::Uuid addActiveRequestCountChangedHandler(Handler handler);
  platform::Uuid addVisibleContentChangedHandler(Handler handler);
  platform::Uuid addToastVisibilityChangedHandler(Handler handler);
  platform::Uuid addRequestTextInputFocusHandler(Handler handler);
  platform::Uuid addInteractionsDroppedHandler(DroppedHandler handler);
  // Whichever kind the token was registered for; an unknown token is ignored.
  void remove(const platform::Uuid& token);

  void emitResolved(const InteractionResolution& resolution, ResolutionOutcome outcome);
  void emitActiveRequestsChanged();
  void emitActiveRequestCountChanged();
  void emitVisibleContentChanged();
  // The set of open requests changed: the three above, in that order.
  void emitRequestsChanged();
  void emitToastVisibilityChanged();
  void emitRequestTextInputFocus();
  // The interactions with these request ids were dropped without being
  // resolved, as when the store's runtime is reset at an account-storage
  // boundary.
  void emitInteractionsDropped(const std::vector<platform::Uuid>& requestIds);

 private:
  template <class... Args>
  platform::Uuid add(platform::Signal<Args...>& signal, std::function<void(Args...)> handler);

  platform::Signal<const InteractionResolution&, ResolutionOutcome> resolved_;
  platform::Signal<> activeRequestsChanged_;
  platform::Signal<> activeRequestCountChanged_;
  platform::Signal<> visibleContentChanged_;
  platform::Signal<> toastVisibilityChanged_;
  platform::Signal<> requestTextInputFocus_;
  platform::Signal<const std::vector<platform::Uuid>&> interactionsDropped_;
  std::map<platform::Uuid, platform::Connection> connections_;
  platform::SequenceChecker sequence_{"ControlInteractionLifecycleEvents"};
};

}  // namespace tovix::control
