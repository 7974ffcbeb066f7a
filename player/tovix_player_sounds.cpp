// Edge sounds, fetched and handed to the sound output, and the clips' voices.
#include "player/tovix_player.h"

namespace tovix::player {

void TovixPlayer::playSound(const std::string& edge) {
  if (!delivery_) return;
  const auto found = delivery_->edges.find(edge);
  if (found == delivery_->edges.end() || !found->second.sound) return;
  const Delivery::Sound sound = *found->second.sound;
  const int token = ++soundToken_;
  pendingSounds_[token] = sound.loop;
  parts_.loader->file(MediaRequest{.url = sound.url, .key = "sound:" + edge},
                      weakly([token, sound](TovixPlayer& player, std::optional<std::filesystem::path> local) {
                        if (player.pendingSounds_.erase(token) == 0 || !local) return;
                        player.parts_.sounds->play(*local, sound.volume, sound.loop);
                      }));
}

void TovixPlayer::stopSounds(bool onlyLooping) {
  std::erase_if(pendingSounds_, [onlyLooping](const auto& pending) { return !onlyLooping || pending.second; });
  parts_.sounds->stop(onlyLooping);
}

bool TovixPlayer::voiceOn(const std::string& edge) const {
  if (!sound_ || !delivery_) return false;
  const auto found = delivery_->edges.find(edge);
  return found != delivery_->edges.end() && found->second.hasAudio;
}

void TovixPlayer::setSound(bool sound) {
  sequence_.check();
  sound_ = sound;
  muteVoices();
}

void TovixPlayer::muteVoices() {
  for (std::size_t index = 0; index < shows_.size(); ++index) {
    if (shows_[index]) slot(index).setMuted(!voiceOn(shows_[index]->edge));
  }
}

}  // namespace tovix::player
