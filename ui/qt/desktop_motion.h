#pragma once

namespace tovix::ui {

// Whether the desktop asks for reduced motion: GNOME's (and its kin's)
// enable-animations setting turned off. False where no such setting is
// installed.
bool desktopAsksForReducedMotion();

}  // namespace tovix::ui
