#pragma once

#include <array>

#include "player/stage_rect.h"
#include "player/video_slot.h"

namespace tovix::player {

class StageLayer;

// What a player shows its clips on.
class Stage {
 public:
  virtual ~Stage() = default;
  // The two clip slots, in stage order.
  virtual std::array<VideoSlot*, 2> slots() = 0;
  // Releases every clip and decoder; what is on screen stays.
  virtual void unload() = 0;
  // The layer a host view shows the stage in; none for a stage without layers.
  virtual StageLayer* hostLayer() { return nullptr; }
  // Puts the stage at `rect` in its host, at `scale` pixels per point.
  virtual void layout(const StageRect& /*rect*/, double /*scale*/) {}
};

}  // namespace tovix::player
