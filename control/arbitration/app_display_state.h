#pragma once

#include <optional>

#include "control/arbitration/app_display_item.h"

namespace tovix::control {

// What the HUD shows: one item or none.
struct AppDisplayState {
  std::optional<AppDisplayItem> activeItem;

  static AppDisplayState empty() { return {}; }

  friend bool operator==(const AppDisplayState&, const AppDisplayState&) = default;
};

}  // namespace tovix::control
