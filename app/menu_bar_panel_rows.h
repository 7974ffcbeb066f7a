#pragma once

#include <functional>
#include <vector>

#include "app/menu_bar_notification_row_model.h"
#include "app/menu_bar_request_card_model.h"
#include "app/menu_bar_session_row_model.h"
#include "app/time_formatting.h"
#include "control/surface/notification_center_surface.h"
#include "focus/control_session_surface.h"

namespace tovix::app {

// The rows of the menu-bar panel, derived afresh from the inbox and the running sessions on every render.
struct MenuBarPanelRows {
  static constexpr std::size_t kRecentLimit = 5;

  // Requests still waiting now (not resolved, archived or snoozed), in the inbox's order.
  std::vector<MenuBarRequestCardModel> needsYou;
  // The first five notifications, pending first, less those already under "Needs you".
  std::vector<MenuBarNotificationRowModel> recent;
  // Nothing waits and nothing is recent.
  bool showsAllQuiet = false;
  bool canMarkAllRead = false;
  std::vector<MenuBarSessionRowModel> runningAgents;

  static MenuBarPanelRows make(const control::NotificationCenterSurface::Snapshot& inbox,
                               const std::function<bool(const platform::Uuid&)>& canOpenTerminal,
                               const std::vector<focus::ControlSessionSurface::ActiveSessionSummary>& sessions,
                               const TimeFormatting& timeFormatting, platform::Date now);
};

}  // namespace tovix::app
