#pragma once

#include "agents/lifecycle/control_decision.h"
#include "apps/model/mascot_context.h"
#include "control/surface/control_notification_surface.h"

namespace tovix::apps {

// What a delivery handed over.
struct ControlDeliveryResult {
  bool toastDelivered = false;         // the decision's toast went to the notification channel
  bool mascotInputsDelivered = false;  // one transaction of requests and withdrawals went to the mascot
  bool placementsDelivered = false;    // at least one placement was asked for

  friend bool operator==(const ControlDeliveryResult&, const ControlDeliveryResult&) = default;
};

// Carries out what the lifecycle resolver decided for the end of an agent's
// turn. It holds the app's unguarded mascot context, so the decision's mascot
// requests and placements bypass the app's permissions. Main thread only.
class AppRuntimeControlDecisionChannel {
 public:
  AppRuntimeControlDecisionChannel(control::ControlNotificationSurface notificationSurface, MascotContext mascot);

  // The toast (with its account badge as an "agent.account-badge" payload),
  // then the mascot requests and withdrawals in one transaction, then the
  // placements. What the channel and the mascot answer is not looked at.
  ControlDeliveryResult deliver(const agents::ControlDecision& decision) const;

 private:
  void showToast(const agents::AgentLifecycleToast& toast) const;

  control::ControlNotificationSurface notificationSurface_;
  MascotContext mascot_;
};

}  // namespace tovix::apps
