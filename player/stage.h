#pragma once

#include <array>

#include "player/video_slot.h"

namespace tovix::player {

// What a player shows its clips on.
class Stage {
 public:
  virtual ~Stage() = default;
  // The two clip slots, in stage order.
  virtual std::array<VideoSlot*, 2> slots() = 0;
  // Releases every clip and decoder; what is on screen stays.
  virtual void unload() = 0;
};

}  // namespace tovix::player
