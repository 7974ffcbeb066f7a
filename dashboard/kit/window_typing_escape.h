#pragma once

namespace tovix::dashboard {

// Raised by a number stepper while its number is being typed, so Escape
// catchers that yield to typing leave that Escape to the stepper. Main thread only.
struct WindowTypingEscape {
  WindowTypingEscape() = delete;

  static inline bool isActive = false;
};

}  // namespace tovix::dashboard
