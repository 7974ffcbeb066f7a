#pragma once

#include <functional>
#include <optional>
#include <string>

#include "diagnostics/window_entrypoint.h"
#include "diagnostics/window_surface.h"

namespace tovix::control {

// How the overlay leaves itself for another window without knowing it: the
// dashboard, the connection doctor, a ready application update. Whoever
// builds it supplies the handlers; callers call them directly.
struct ControlNavigationSurface {
  std::function<void(std::optional<diagnostics::WindowEntrypoint>)> dashboardOpenHandler;
  std::function<void(std::optional<diagnostics::WindowSurface>)> connectionDoctorOpenHandler;
  // The version of an update ready to install, or none.
  std::function<std::optional<std::string>()> appUpdateVersionProvider;
  // Starts installing the ready update; the text names the surface it was
  // started from.
  std::function<void(const std::string& surface)> appUpdateOpenHandler;
};

}  // namespace tovix::control
