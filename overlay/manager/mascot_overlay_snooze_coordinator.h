#pragma once

namespace tovix::overlay {

// The overlay's snooze: the mascot steps aside for a while without the overlay
// being switched off.
class MascotOverlaySnoozeCoordinator {
 public:
  virtual ~MascotOverlaySnoozeCoordinator() = default;
  virtual bool isSnoozed() const = 0;
};

}  // namespace tovix::overlay
