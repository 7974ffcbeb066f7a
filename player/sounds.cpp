#include "player/sounds.h"

#include <algorithm>

namespace tovix::player {

Sounds::~Sounds() {
  *self_ = nullptr;
  stop(false);
}

void Sounds::play(const std::filesystem::path& file, double volume, bool loop) {
  sequence_.check();
  const auto id = nextId_++;
  auto player = players_.make(file, volume, loop, [self = std::weak_ptr(self_), id] {
    if (const auto owner = self.lock(); owner && *owner) (*owner)->ended(id);
  });
  if (!paused_) player->play();
  playing_.push_back({id, loop, std::move(player)});
}

void Sounds::stop(bool onlyLooping) {
  sequence_.check();
  std::erase_if(playing_, [onlyLooping](Playing& sound) {
    if (onlyLooping && !sound.loop) return false;
    sound.player->stop();
    return true;
  });
}

void Sounds::pause() {
  sequence_.check();
  paused_ = true;
  for (auto& sound : playing_) sound.player->pause();
}

void Sounds::resume() {
  sequence_.check();
  paused_ = false;
  for (auto& sound : playing_) sound.player->play();
}

void Sounds::ended(std::uint64_t id) {
  const auto found =
      std::find_if(playing_.begin(), playing_.end(), [id](const Playing& sound) { return sound.id == id; });
  if (found == playing_.end()) return;
  found->player->stop();
  playing_.erase(found);
}

}  // namespace tovix::player
