#include "app/menu_bar_panel_rows.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <span>

namespace tovix::app {

MenuBarPanelRows MenuBarPanelRows::make(const control::NotificationCenterSurface::Snapshot& inbox,
                                        const std::function<bool(const platform::Uuid&)>& canOpenTerminal,
                                        const std::vector<focus::ControlSessionSurface::ActiveSessionSummary>& sessions,
                                        const TimeFormatting& timeFormatting, platform::Date now) {
  MenuBarPanelRows rows;
  std::set<platform::Uuid> waitingIds;
  for (const auto& message : inbox.pending) {
    if (!message.isPending(now)) continue;
    waitingIds.insert(message.id);
    rows.needsYou.push_back(MenuBarRequestCardModel::make(message, canOpenTerminal(message.id)));
  }
  for (const auto& message : std::span(inbox.all).first(std::min(kRecentLimit, inbox.all.size()))) {
    if (!waitingIds.contains(message.id)) {
      rows.recent.push_back(MenuBarNotificationRowModel::make(message, timeFormatting));
    }
  }
  rows.showsAllQuiet = rows.recent.empty() && rows.needsYou.empty();
  rows.canMarkAllRead = inbox.unread > 0;
  std::ranges::transform(sessions, std::back_inserter(rows.runningAgents), &MenuBarSessionRowModel::make);
  return rows;
}

}  // namespace tovix::app
