#pragma once

#include <filesystem>

namespace tovix::player {

// Where the player's edge sounds are heard. Main thread only.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  virtual void play(const std::filesystem::path& file, double volume, bool loop) = 0;
  virtual void stop(bool onlyLooping) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace tovix::player
