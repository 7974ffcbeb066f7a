#pragma once

#include "app/hotkeys/keyboard_layout.h"

namespace tovix::app {

// The US layout that stored key codes are named after: each key types the
// character of its keysym in the X11 key table.
class UsKeyboardLayout final : public KeyboardLayout {
 public:
  std::optional<std::string> typedText(std::int64_t keyCode) const override;
};

}  // namespace tovix::app
