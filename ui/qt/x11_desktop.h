#pragma once

class QWindow;

namespace tovix::ui {

// Asks the window manager to show a mapped window on every virtual desktop.
// Does nothing where the window is not on X11.
void showOnAllDesktops(QWindow& window);

}  // namespace tovix::ui
