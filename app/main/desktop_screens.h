#pragma once

#include "apps/hosting/tovix_surface_coordinator.h"

namespace tovix::app {

// The desktop's screens in the panels' screen points, the primary one as the
// main screen; none without a display.
apps::TovixScreenList desktopScreens();

}  // namespace tovix::app
