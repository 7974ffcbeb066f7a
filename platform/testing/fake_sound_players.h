#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_player.h"

namespace tovix::platform::testing {

// Sound players that only remember what they were told; a test ends a
// one-shot sound with finish().
class FakeSoundPlayers final : public SoundPlayers {
 public:
  struct Sound {
    std::filesystem::path file;
    double volume = 0;
    bool loop = false;
    std::function<void()> ended;
    // "paused" until played, then "playing", "paused" or "stopped".
    std::string state = "paused";
  };

  std::unique_ptr<SoundPlayer> make(const std::filesystem::path& file, double volume, bool loop,
                                    std::function<void()> ended) override {
    sounds.push_back(std::make_shared<Sound>(Sound{file, volume, loop, std::move(ended)}));
    return std::make_unique<Player>(sounds.back());
  }

  std::unique_ptr<ClipSound> clipSound(const std::filesystem::path&) override { return nullptr; }

  // The sound reached its end, as the audio service reports it.
  void finish(std::size_t index) const {
    if (sounds[index]->ended) sounds[index]->ended();
  }

  std::vector<std::shared_ptr<Sound>> sounds;

 private:
  class Player final : public SoundPlayer {
   public:
    explicit Player(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {}
    void play() override { sound_->state = "playing"; }
    void pause() override { sound_->state = "paused"; }
    void stop() override { sound_->state = "stopped"; }

   private:
    std::shared_ptr<Sound> sound_;
  };
};

}  // namespace tovix::platform::testing
