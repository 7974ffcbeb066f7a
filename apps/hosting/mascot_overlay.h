#pragma once

#include <memory>
#include <string>

#include "apps/hosting/tovix_surface_mount.h"

namespace tovix::apps {

// One thing drawn in the panel around the mascot: a space surface, or the
// radial app menu, which the overlay draws from the menu's own state.
struct MascotOverlay {
  // The id under which the overlay takes part in surface arbitration.
  std::string participantID;
  // The space surface's mount; null for the app menu.
  std::shared_ptr<const TovixSurfaceMount> surface;
  bool ownsPointer = false;
  // Offers a key press to the overlay; the app menu has none.
  TovixSurfaceMount::KeyDownHandler keyDownHandler;

  bool isMenu() const { return surface == nullptr; }
  // Same id, pointer ownership and renderer (the very same mount object); the
  // key handler is not compared.
  bool drawsLike(const MascotOverlay& other) const {
    return participantID == other.participantID && ownsPointer == other.ownsPointer && surface == other.surface;
  }
};

}  // namespace tovix::apps
