#pragma once

#include <functional>

#include "app/menu_bar_request_card_model.h"
#include "ui/view.h"

namespace tovix::app {

// One waiting request in the menu-bar panel: its title, body and answer buttons on a bordered card with an orange
// accent bar at the leading edge.
struct MenuBarPendingRequestCard {
  MenuBarRequestCardModel model;
  std::function<void()> onAllow;
  std::function<void()> onDeny;
  std::function<void()> onOpenTerminal;

  ui::View body() const;
};

}  // namespace tovix::app
