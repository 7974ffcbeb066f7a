#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio/pcm_sound.h"

namespace tovix::platform {

// Reads a decoded sound out in pieces, at a volume, starting over at the end
// when it loops.
class PcmCursor {
 public:
  PcmCursor(std::shared_ptr<const PcmSound> sound, double volume, bool loop);

  // Writes up to `count` samples (whole frames) to `out` and returns how many
  // it wrote; fewer only when a one-shot sound reached its end.
  std::size_t read(float* out, std::size_t count);
  bool finished() const { return !loop_ && position_ >= sound_->samples.size(); }

 private:
  std::shared_ptr<const PcmSound> sound_;
  float volume_;
  bool loop_;
  std::size_t position_ = 0;
};

}  // namespace tovix::platform
