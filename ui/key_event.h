#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::ui {

class LayoutNode;

// A key press, with the key codes and modifier bits that shortcuts are stored in.
struct KeyEvent {
  int keyCode = 0;
  unsigned long modifierFlags = 0;
};

// Told of every key press in the window while its view is laid out there;
// returns true to swallow the press.
using KeyDownHandler = std::function<bool(const KeyEvent&)>;

View onKeyDown(const View& view, KeyDownHandler handler);

// Offers `event` to the handlers in the tree under `root`, frontmost first,
// until one swallows it. False when none did.
bool dispatchKeyDown(const LayoutNode& root, const KeyEvent& event);

}  // namespace tovix::ui
