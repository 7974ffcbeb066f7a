#pragma once

#include <functional>

#include "control/interactions/control_interaction_lifecycle_events.h"
#include "control/interactions/interaction_submission.h"

namespace tovix::control {

// Where the interaction analytics learn of every interaction submitted for
// the user's answer, before it is handed on. Main thread only.
class InteractionAnalyticsObserving {
 public:
  using OnInteraction = std::function<void(const InteractionSubmission&)>;

  virtual ~InteractionAnalyticsObserving() = default;
  // Replaces any earlier handler; an empty one removes it.
  virtual void setOnInteraction(OnInteraction onInteraction) = 0;
};

// Where the interaction analytics learn how interactions were resolved: the
// resolved handlers of these lifecycle events. Main thread only.
class InteractionResolutionAnalyticsObserving {
 public:
  virtual ~InteractionResolutionAnalyticsObserving() = default;
  virtual ControlInteractionLifecycleEvents& lifecycleEvents() = 0;
};

}  // namespace tovix::control
