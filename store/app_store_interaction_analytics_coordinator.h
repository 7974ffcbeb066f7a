#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "control/interactions/interaction_analytics_observing.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "platform/clock.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"

namespace tovix::store {

// Sends the product analytics of agent interactions: one event when an
// interaction is submitted, and one when it is resolved, telling how it
// ended, how long it took, through which surface and input the user
// answered and what kind of answer was given. Main thread only.
class AppStoreInteractionAnalyticsCoordinator final {
 public:
  // Where the answer being carried out came from.
  struct ResponseOrigin {
    enum class Surface { mascotCard, expandedCard, collapsedPill, menuBar, window };
    Surface surface = Surface::mascotCard;
    // Otherwise a click.
    bool isShortcut = false;
    bool isBulk = false;
  };

  // Where the events go: the store passes diagnostics::AnalyticsService::track.
  using Track = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

  struct Dependencies {
    control::InteractionAnalyticsObserving& interactionObserver;
    control::InteractionResolutionAnalyticsObserving& resolutionObserver;
    const platform::Clock& clock;
    Track track;
    // The origin of the answer the control layer is carrying out right now;
    // none outside an answer. Empty means never any.
    std::function<std::optional<ResponseOrigin>()> responseOrigin = {};
  };

  // The observers must outlive the coordinator.
  static std::shared_ptr<AppStoreInteractionAnalyticsCoordinator> make(Dependencies dependencies);
  AppStoreInteractionAnalyticsCoordinator(const AppStoreInteractionAnalyticsCoordinator&) = delete;
  AppStoreInteractionAnalyticsCoordinator& operator=(const AppStoreInteractionAnalyticsCoordinator&) = delete;

  // Replaces the interaction observer's handler and adds a resolved handler;
  // both hold the coordinator weakly.
  void install();
  // Removes both; installing again afterwards registers afresh.
  void stop();

 private:
  explicit AppStoreInteractionAnalyticsCoordinator(Dependencies dependencies);
  void trackPermissionShown(const control::InteractionSubmission& submission);
  void trackResolution(const control::InteractionResolution& resolution, control::ResolutionOutcome outcome);

  Dependencies dependencies_;
  std::optional<platform::Uuid> resolutionToken_;
  platform::SequenceChecker sequence_{"AppStoreInteractionAnalyticsCoordinator"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
