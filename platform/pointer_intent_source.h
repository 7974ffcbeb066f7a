#pragma once

#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::platform {

// A place on the desktop in screen points, y growing upwards from the
// bottom-left corner of the primary screen.
struct ScreenLocation {
  double x = 0;
  double y = 0;
  bool operator==(const ScreenLocation&) const = default;
};

struct PointerPress {
  ScreenLocation at;
  int button = 1;  // 1 primary, 2 middle, 3 secondary, 8 and up extra buttons
  bool operator==(const PointerPress&) const = default;
};

// Reports every press of a pointer button on the desktop, in other
// applications' windows as well as ours: the user's intent to act somewhere
// else. Wheel turns are not presses. Main thread only.
class PointerIntentSource {
 public:
  virtual ~PointerIntentSource() = default;

  Signal<PointerPress>& pressed() { return pressed_; }

 protected:
  void report(const PointerPress& press) {
    sequence_.check();
    pressed_.emit(press);
  }

 private:
  Signal<PointerPress> pressed_;
  SequenceChecker sequence_{"PointerIntentSource"};
};

}  // namespace tovix::platform
