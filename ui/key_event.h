#pragma once

#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::ui {

class LayoutNode;

// A key press, with the key codes and modifier bits that shortcuts are stored in.
// `characters` is the text the press types (UTF-8), empty for keys that type none.
struct KeyEvent {
  int keyCode = 0;
  unsigned long modifierFlags = 0;
  std::string characters;
  // The key is held down and the system repeats it.
  bool isRepeat = false;
};

// Told of every key press in the window while its view is laid out there;
// returns true to swallow the press.
using KeyDownHandler = std::function<bool(const KeyEvent&)>;

View onKeyDown(const View& view, KeyDownHandler handler);

// Offers `event` to the handlers in the tree under `root`, frontmost first,
// until one swallows it. False when none did.
bool dispatchKeyDown(const LayoutNode& root, const KeyEvent& event);

}  // namespace tovix::ui
