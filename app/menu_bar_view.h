#pragma once

#include "app/menu_bar_panel_context.h"
#include "app/menu_bar_panel_rows.h"
#include "ui/view.h"

namespace tovix::app {

// The menu-bar panel: header, the requests that need the user, recent notifications, running agents, the mascot
// switch and the action rows, 320 points wide. Built afresh from the context on every render; keeps nothing, and
// its buttons hold the context, not the view.
class MenuBarView {
 public:
  static constexpr double kWidth = 320;

  explicit MenuBarView(MenuBarPanelContext& context) : context_(context) {}

  ui::View body() const;

 private:
  ui::View header() const;
  using Inbox = control::NotificationCenterSurface::Snapshot;
  ui::View needsYouSection(const MenuBarPanelRows& rows, const Inbox& inbox) const;
  ui::View recentSection(const MenuBarPanelRows& rows, const Inbox& inbox) const;
  ui::View runningAgentsSection(const std::vector<MenuBarSessionRowModel>& sessions) const;
  ui::View mascotRow() const;
  std::vector<ui::View> actionRows() const;

  MenuBarPanelContext& context_;
};

}  // namespace tovix::app
