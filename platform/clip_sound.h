#pragma once

namespace tovix::platform {

// The sound track of a clip, played along with its picture. A track that
// cannot be played, or a desktop without an audio service, makes no noise.
// Main thread only.
class ClipSound {
 public:
  virtual ~ClipSound() = default;

  // Plays from `seconds` into the track at `rate`, the pitch kept, replacing
  // whatever played before; past the end it stays silent.
  virtual void play(double seconds, double rate) = 0;
  // Holds the sound where it is until the next play().
  virtual void pause() = 0;
  virtual void stop() = 0;
};

}  // namespace tovix::platform
