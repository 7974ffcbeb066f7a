#pragma once

#include <string>

#include "focus/control_session_surface.h"

namespace tovix::app {

// One running agent session in the menu-bar panel; clicking it focuses the session's terminal.
struct MenuBarSessionRowModel {
  std::string sessionId;
  std::string name;
  std::string accessibilityLabel;

  bool operator==(const MenuBarSessionRowModel&) const = default;

  // A session without a project name, or with an empty one, reads "Unknown".
  static MenuBarSessionRowModel make(const focus::ControlSessionSurface::ActiveSessionSummary& summary);
};

}  // namespace tovix::app
