#include "player/clip_sound_audio.h"

namespace tovix::player {
namespace {

class ClipSoundAudio final : public SlotAudio {
 public:
  explicit ClipSoundAudio(std::unique_ptr<platform::ClipSound> sound) : sound_(std::move(sound)) {}

  void play(double seconds, double rate) override { sound_->play(seconds, rate); }
  void pause() override { sound_->pause(); }
  void stop() override { sound_->stop(); }

 private:
  std::unique_ptr<platform::ClipSound> sound_;
};

}  // namespace

SlotAudio::Factory clipSoundAudio(
    std::function<std::unique_ptr<platform::ClipSound>(const std::filesystem::path& file)> make) {
  return [make = std::move(make)](const std::filesystem::path& file) -> std::unique_ptr<SlotAudio> {
    auto sound = make(file);
    if (!sound) return nullptr;
    return std::make_unique<ClipSoundAudio>(std::move(sound));
  };
}

}  // namespace tovix::player
