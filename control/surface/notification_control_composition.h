#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "control/arbitration/agent_stats_display_channel.h"
#include "control/arbitration/agent_stats_surface.h"
#include "control/arbitration/app_control_state_channel.h"
#include "control/arbitration/control_app_display_surface.h"
#include "control/interactions/control_interaction_coordinator.h"
#include "control/interactions/control_interaction_registry.h"
#include "control/store/notification_store.h"
#include "control/surface/control_interaction_surface.h"
#include "control/surface/control_notification_surface.h"
#include "control/surface/control_response_router.h"
#include "control/surface/interaction_action_router.h"
#include "control/surface/notification_center_surface.h"
#include "focus/control_session_reading.h"
#include "focus/control_session_surface.h"
#include "focus/terminal_focus_channel.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/notification_center.h"

namespace tovix::control {

// The control layer, assembled once per run from the notification store and
// the agents' sessions: the routers, surfaces, channels and read models
// through which the overlay, the menu-bar panel, the dashboard and the
// hotkeys work with requests, toasts and app displays. It keeps the agent
// stats pill in step with sessions, requests and Claude Code accounts. Main
// thread only.
class NotificationControlComposition {
 public:
  struct Inputs {
    platform::Executor& main;
    const platform::Clock& clock;
    std::shared_ptr<NotificationStore> store;
    // The agents' sessions, and the stats the pill shows of them.
    const focus::ControlSessionReading& sessionReader;
    const focus::ControlSessionSurface& sessionSurface;
    const focus::TerminalFocusChannel& terminalFocusChannel;
    // Where changes of the Claude Code accounts are announced.
    platform::NotificationCenter& notifications;
  };

  // Everything in `inputs` must outlive the composition.
  explicit NotificationControlComposition(Inputs inputs);
  ~NotificationControlComposition();
  NotificationControlComposition(const NotificationControlComposition&) = delete;
  NotificationControlComposition& operator=(const NotificationControlComposition&) = delete;

  const ControlNotificationSurface& notificationSurface() const { return notificationSurface_; }
  ControlResponseRouter& responseRouter() { return *responseRouter_; }
  InteractionActionRouter& interactionActionRouter() { return *interactionActionRouter_; }
  const ControlInteractionRegistry& interactionRegistry() const { return interactionRegistry_; }
  ControlInteractionSurface& interactionSurface() { return *interactionSurface_; }
  AppControlStateChannel& appControlStateChannel() { return appControlStateChannel_; }
  ControlAppDisplaySurface& appDisplaySurface() { return *appDisplaySurface_; }
  AgentStatsDisplayChannel& agentStatsDisplayChannel() { return agentStatsDisplayChannel_; }
  const AgentStatsSurface& agentStatsSurface() const { return agentStatsSurface_; }
  NotificationCenterSurface& notificationCenterSurface() { return notificationCenterSurface_; }
  // Where agents' apps submit what an agent waits for.
  const std::shared_ptr<ControlInteractionCoordinator>& interactionCoordinator() const {
    return interactionCoordinator_;
  }

  // Publishes what the pill shows now: the sessions and the open requests
  // of the allowed source apps (all when there is no allow-list).
  void syncAgentStats();

 private:
  Inputs inputs_;
  // The source apps that count for the pill; none means all.
  std::optional<std::set<std::string>> agentStatsSourceFilter_;
  std::shared_ptr<ControlResponseRouter> responseRouter_;
  ControlNotificationSurface notificationSurface_;
  ControlInteractionRegistry interactionRegistry_;
  std::shared_ptr<InteractionActionRouter> interactionActionRouter_;
  AppControlStateChannel appControlStateChannel_;
  std::shared_ptr<ControlInteractionSurface> interactionSurface_;
  std::shared_ptr<ControlAppDisplaySurface> appDisplaySurface_;
  AgentStatsDisplayChannel agentStatsDisplayChannel_;
  NotificationCenterSurface notificationCenterSurface_;
  std::shared_ptr<ControlInteractionCoordinator> interactionCoordinator_;
  AgentStatsSurface agentStatsSurface_;
  platform::Uuid requestCountToken_;
  platform::NotificationCenter::Token accountsObserver_;
};

}  // namespace tovix::control
