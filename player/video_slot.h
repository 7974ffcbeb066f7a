#pragma once

#include <filesystem>
#include <functional>

namespace tovix::player {

// A slot that plays one clip file at a time. Every operation and every
// callback belongs to the main loop.
class VideoSlot {
 public:
  using Ready = std::function<void(bool)>;
  using Callback = std::function<void()>;

  virtual ~VideoSlot() = default;

  // Prepares `file` so that its first frame shows at once. `ready` is called
  // at most once: true when the first frame is shown and the slot rests
  // paused at the clip start, false when loading failed. Only a file already
  // loaded and not played since answers inside load(); a second load of a
  // file still loading takes over, and the first `ready` is never called.
  virtual void load(const std::filesystem::path& file, Ready ready) = 0;
  // Plays on from the current position; 1 is normal speed.
  virtual void play(double rate) = 0;
  // Plays from time 0.
  virtual void restart(double rate) = 0;
  // The current frame stays visible.
  virtual void pause() = 0;
  // Seconds, never negative.
  virtual double clipTime() const = 0;
  virtual bool isMuted() const = 0;
  virtual void setMuted(bool muted) = 0;
  // Called when the clip played to its end.
  virtual void setOnEnd(Callback onEnd) = 0;
  // Called when playback failed after loading.
  virtual void setOnFail(Callback onFail) = 0;
};

}  // namespace tovix::player
