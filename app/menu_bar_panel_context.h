#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/time_formatting.h"
#include "control/surface/agent_jump_surface.h"
#include "control/surface/notification_center_surface.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"
#include "diagnostics/window_entrypoint.h"
#include "focus/control_session_surface.h"
#include "platform/clock.h"
#include "store/app_store_interaction_analytics_coordinator.h"

namespace tovix::app {

// Everything the menu-bar panel reads and does, handed in so the panel keeps no state and needs no whole store.
// The references must outlive the panel's render and its actions. Main thread only.
struct MenuBarPanelContext {
  using ResponseOrigin = store::AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;

  // Whether agent events are coming in; `detail` is the status dot's tooltip.
  struct IngestionStatus {
    bool isReceiving = false;
    std::string detail;
  };

  // What the program's shell owns: the overlay, the updater, the windows, the answer in progress.
  struct Shell {
    // The answer the control layer is carrying out right now, which the store's interaction analytics reads; none
    // outside an answer.
    std::optional<ResponseOrigin>& currentResponseOrigin;
    // A keyboard shortcut is being handled.
    std::function<bool()> isShortcutRunning;
    std::function<void(const std::string& sessionId, control::AgentJumpSurface)> focusSession;
    std::function<IngestionStatus()> ingestionStatus;
    std::function<bool()> isOverlayEnabled;
    std::function<void()> toggleMascotOverlay;
    // The version of an update found; none when there is none.
    std::function<std::optional<std::string>()> availableUpdateVersion;
    std::function<void(const std::string& surface)> installUpdate;
    std::function<void(diagnostics::WindowEntrypoint)> showDashboard;
    std::function<void()> openConnectionDoctor;
    // Records the termination source "menu_bar" and asks the program to end.
    std::function<void()> quit;
    // The analytics of an action on a request card, for `focused` whether the agent's terminal came forward.
    std::function<diagnostics::AnalyticsProperties(const std::string& action, const platform::Uuid& requestId,
                                                   bool focused)>
        requestActionProperties;
    const platform::Clock& clock;
    const TimeFormatting& timeFormatting;
    // The header's logo image; none shows no logo.
    std::optional<std::string> logoImage;
  };

  control::NotificationCenterSurface& notificationCenter;
  control::InteractionActionRouter& router;
  std::function<std::vector<focus::ControlSessionSurface::ActiveSessionSummary>()> activeSessionSummaries;
  std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)> track;
  Shell shell;
};

}  // namespace tovix::app
