#pragma once

#include <functional>

#include "ui/key_event.h"
#include "ui/view.h"

namespace tovix::dashboard {

// Runs `action` when Escape is pressed without Shift, Control, Option or
// Command in the window showing it, and swallows that press. Place it, at zero
// size, only while Escape should act: it listens exactly while it is laid out.
struct WindowEscapeCatcher {
  static constexpr int escapeKeyCode = 53;
  static constexpr unsigned long blockingModifiers = 0x1E0000;  // Shift, Control, Option, Command

  bool yieldsToTyping = false;
  std::function<void()> action;

  // Whether the press is this catcher's to swallow (and then runs the action).
  bool handle(const ui::KeyEvent& event) const;

  ui::View view() const;
};

}  // namespace tovix::dashboard
