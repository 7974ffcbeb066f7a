#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sequence_checker.h"
#include "platform/sound_player.h"
#include "player/sound_output.h"

namespace tovix::player {

// Any number of edge sounds at once, one desktop player each: a looping sound
// repeats until stopped, a one-shot sound leaves when it ends. Sounds started
// while paused wait for resume(). Main thread only.
class Sounds final : public SoundOutput {
 public:
  // `players` must outlive this.
  explicit Sounds(platform::SoundPlayers& players) : players_(players) {}
  ~Sounds() override;
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;

  void play(const std::filesystem::path& file, double volume, bool loop) override;
  void stop(bool onlyLooping) override;
  void pause() override;
  void resume() override;

  // How many sounds are registered now.
  std::size_t count() const { return playing_.size(); }

 private:
  struct Playing {
    std::uint64_t id;
    bool loop;
    std::unique_ptr<platform::SoundPlayer> player;
  };

  void ended(std::uint64_t id);

  platform::SoundPlayers& players_;
  std::vector<Playing> playing_;
  bool paused_ = false;
  std::uint64_t nextId_ = 0;
  // Ends reported after this output is gone find nothing to do.
  std::shared_ptr<Sounds*> self_ = std::make_shared<Sounds*>(this);
  platform::SequenceChecker sequence_{"Sounds"};
};

}  // namespace tovix::player
