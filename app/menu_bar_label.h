#pragma once

#include <optional>
#include <string>

#include "ui/view.h"

namespace tovix::app {

// The picture of the program's entry in the tray, 18 points square.
class MenuBarLabel {
 public:
  static constexpr double kSide = 18;
  // Where the shipped logo is found among the program's images.
  static constexpr const char* kLogoImage = "Images/logo.png";

  MenuBarLabel() = delete;

  // Something waits for the user: an unread notification or a found update.
  static bool showsBadge(int unreadCount, const std::optional<std::string>& availableVersion) {
    return unreadCount > 0 || availableVersion.has_value();
  }
  // The logo in its own colours with an orange dot when `badge`; without the
  // logo, the bell symbols.
  static ui::View view(bool hasLogo, bool badge);
};

}  // namespace tovix::app
