#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/clip_sound.h"

namespace tovix::platform {

// One sound file played by the desktop's audio service. A file that cannot be
// played makes no noise and never ends. Main thread only.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  virtual void play() = 0;
  // Keeps the position: play() continues from it.
  virtual void pause() = 0;
  // Silences the sound for good and lets go of the file.
  virtual void stop() = 0;
};

class SoundPlayers {
 public:
  virtual ~SoundPlayers() = default;

  // A paused player of `file` at `volume` (0 to 1). A looping player starts
  // again at the end; a one-shot player runs `ended` once, on the main loop,
  // when it reaches the end.
  virtual std::unique_ptr<SoundPlayer> make(const std::filesystem::path& file, double volume, bool loop,
                                            std::function<void()> ended) = 0;
  // The sound track of the clip `file`; none where clips play silent.
  virtual std::unique_ptr<ClipSound> clipSound(const std::filesystem::path& file) = 0;
};

}  // namespace tovix::platform
