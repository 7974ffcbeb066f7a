#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/surface_layout/tovix_surface_definition.h"
#include "apps/surface_layout/tovix_surface_participation.h"
#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"
#include "control/arbitration/app_control_state_channel.h"
#include "control/arbitration/control_state.h"
#include "control/interactions/control_interaction_lifecycle_events.h"
#include "control/interactions/control_interaction_reading.h"
#include "control/interactions/control_interaction_registry.h"
#include "control/interactions/interaction_analytics_observing.h"
#include "control/surface/control_notification_surface.h"
#include "control/surface/interaction_card.h"
#include "control/surface/shown_request_reading.h"
#include "platform/clock.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

class InteractionActionRouter;

// The request cards, ask cards and toasts beside the mascot as values ready
// to draw, and the targets of the cards' shortcuts. It keeps no interaction
// state: every read gathers the open requests, asks, toasts and the apps'
// attention afresh and lets the control arbiter decide what shows. Main
// thread only.
class ControlInteractionSurface final : public ShownRequestReading,
                                        public InteractionResolutionAnalyticsObserving {
 public:
  struct ToastInteraction {
    platform::Uuid id;
    NotificationMessage notification;
    platform::Date startedAt = 0;
    platform::Date expiresAt = 0;
    std::optional<std::string> sessionId;

    friend bool operator==(const ToastInteraction&, const ToastInteraction&) = default;
  };

  // A toast whose agent session keyboard focus can bring forward.
  struct ToastFocusTarget {
    platform::Uuid toastId;
    std::string sessionId;

    friend bool operator==(const ToastFocusTarget&, const ToastFocusTarget&) = default;
  };

  // What the expand shortcut opens: one ask, or the front request card.
  struct ExpansionTarget {
    enum class Kind { ask, activeRequest };
    Kind kind = Kind::activeRequest;
    // Set for an ask only.
    std::optional<platform::Uuid> askId;

    static ExpansionTarget ask(const platform::Uuid& id) { return {Kind::ask, id}; }
    static ExpansionTarget activeRequest() { return {Kind::activeRequest, std::nullopt}; }

    friend bool operator==(const ExpansionTarget&, const ExpansionTarget&) = default;
  };

  // `registry.readModel` is the notification store and `lifecycleEvents`
  // its events; `actionRouter` is where views send what the user does. The
  // router, the events and the channels must outlive the surface.
  static std::shared_ptr<ControlInteractionSurface> create(ControlInteractionRegistry registry,
                                                           InteractionActionRouter& actionRouter,
                                                           ControlInteractionLifecycleEvents& lifecycleEvents,
                                                           ControlNotificationSurface notificationSurface,
                                                           const AppControlStateChannel& appControlStateChannel,
                                                           const platform::Clock& clock);
  // Stops observing the lifecycle events.
  ~ControlInteractionSurface() override;
  ControlInteractionSurface(const ControlInteractionSurface&) = delete;
  ControlInteractionSurface& operator=(const ControlInteractionSurface&) = delete;

  // "host.interaction-request": a modal panel, one at a time, queued.
  static const apps::TovixSurfaceDefinition& interactionSurfaceDefinition();
  // "host.toast": passive notices, stacked three high.
  static const apps::TovixSurfaceDefinition& toastSurfaceDefinition();

  const ControlInteractionRegistry& registry() const { return registry_; }
  InteractionActionRouter& actionRouter() const { return actionRouter_; }
  const ControlNotificationSurface& notificationSurface() const { return notificationSurface_; }
  ControlInteractionLifecycleEvents& lifecycleEvents() override { return lifecycleEvents_; }

  // The arbiter's verdict on the current requests, asks, toasts and attention.
  ResolvedControlState resolvedControlState() const;

  // The visible request cards, newest first.
  std::vector<InteractionCard> activeRequestCards() const;
  // The visible ask cards, oldest first.
  std::vector<InteractionCard> orderedAskCards() const;
  // The card of a visible ask; none for a hidden or unknown one.
  std::optional<InteractionCard> askCard(const platform::Uuid& id) const;
  // The first visible request that is not collapsed, as the shortcut target.
  std::optional<InteractionCard> topVisibleRequestCard() const;

  // Counted over every open request, hidden or not: with no set, every
  // pending row; with a set, the requests whose source app id is in it.
  std::int64_t activeRequestNotificationCount(const std::optional<std::set<std::string>>& allowedSourceAppIds) const;
  std::set<std::string> activeRequestSourceIds() const;

  // Rises (wrapping) each time the visible content changes.
  std::int64_t presentationRevision() const { return presentationRevision_; }
  platform::Connection observe(std::function<void()> onChange) {
    return presentationChanged_.connect(std::move(onChange));
  }
  // Changes with every reload of the store, toast change and attention
  // change; observers watch the store and the attention channel.
  std::int64_t animationRevision() const;

  // The visible toasts, oldest first.
  std::vector<ToastInteraction> orderedToasts() const;
  // The request cards' and the toasts' entries into surface arbitration,
  // requests first. Every read tells the selection tracker which toast
  // presentations showed.
  std::vector<apps::TovixSurfaceParticipation> surfaceParticipations();

  // Where keyboard focus goes: the first visible request, collapsed or not;
  // else the oldest visible toast when it has a session.
  std::optional<platform::Uuid> topFocusableRequestId() const;
  std::optional<ToastFocusTarget> topFocusableToast() const;
  std::optional<ExpansionTarget> topExpansionTarget() const;
  // Collapses the first pending request that is open, else opens the first;
  // with no pending request, toggles the oldest ask. Hidden rows count.
  void toggleTopCollapse();
  // Dismisses the oldest live toast, shown or hidden.
  void dismissOldestToast();

  std::vector<platform::Uuid> shownPermissionRequestIds() const override;
  std::optional<platform::Uuid> shortcutTargetRequestId() const override;

 private:
  ControlInteractionSurface(ControlInteractionRegistry registry, InteractionActionRouter& actionRouter,
                            ControlInteractionLifecycleEvents& lifecycleEvents,
                            ControlNotificationSurface notificationSurface,
                            const AppControlStateChannel& appControlStateChannel, const platform::Clock& clock);
  const ControlInteractionReading& store() const { return *registry_.readModel; }
  void visibleContentChanged();

  ControlInteractionRegistry registry_;
  InteractionActionRouter& actionRouter_;
  ControlInteractionLifecycleEvents& lifecycleEvents_;
  ControlNotificationSurface notificationSurface_;
  const AppControlStateChannel& appControlStateChannel_;
  const platform::Clock& clock_;
  apps::TovixSurfaceProjectionSelectionTracker toastSelectionTracker_;
  std::optional<platform::Uuid> presentationChangeToken_;
  std::int64_t presentationRevision_ = 0;
  platform::Signal<> presentationChanged_;
  platform::SequenceChecker sequence_{"ControlInteractionSurface"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::control
