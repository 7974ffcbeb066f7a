#pragma once

#include <functional>

#include "app/menu_bar_notification_row_model.h"
#include "ui/view.h"

namespace tovix::app {

// One recent notification in the menu-bar panel: unread dot, title and body, and how long ago; a chip-coloured plate
// while the pointer is over it.
struct MenuBarNotificationRow {
  MenuBarNotificationRowModel model;
  std::function<void()> onTap;

  ui::View body() const;
};

}  // namespace tovix::app
