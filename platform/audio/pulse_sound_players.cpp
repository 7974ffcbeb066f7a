#include "platform/audio/pulse_sound_players.h"

#include "platform/audio/pulse_clip_sound.h"
#include "platform/audio/pulse_connection.h"
#include "platform/audio/pulse_voice.h"

namespace tovix::platform {
namespace {

constexpr int kRate = 48'000;
constexpr int kChannels = 2;
// Edge sounds are short; a longer file is refused rather than held in memory.
constexpr double kLongestEdgeSoundSeconds = 180;

class PulseSoundPlayer final : public SoundPlayer {
 public:
  explicit PulseSoundPlayer(std::shared_ptr<PulseVoice> voice) : voice_(std::move(voice)) {}

  void play() override { voice_->setPlaying(true); }
  void pause() override { voice_->setPlaying(false); }
  void stop() override { voice_->stop(); }

 private:
  std::shared_ptr<PulseVoice> voice_;
};

}  // namespace

PulseSoundPlayers::PulseSoundPlayers(Executor& main, WorkQueue& decoding, std::string server, double connectSeconds)
    : main_(main),
      decoding_(decoding),
      decoder_(std::make_shared<SoundDecoder>(kRate, kChannels, kLongestEdgeSoundSeconds)),
      connection_(std::make_shared<PulseConnection>(server)) {
  main_.postAfter(connectSeconds, [connection = std::weak_ptr(connection_)] {
    if (const auto alive = connection.lock()) alive->giveUpUnlessReady();
  });
}

PulseSoundPlayers::~PulseSoundPlayers() = default;

std::unique_ptr<SoundPlayer> PulseSoundPlayers::make(const std::filesystem::path& file, double volume, bool loop,
                                                     std::function<void()> ended) {
  auto voice = std::make_shared<PulseVoice>(connection_, main_, std::move(ended));
  voice->setSelf(voice);
  decoding_.post([decoder = decoder_, file, volume, loop, voice = std::weak_ptr(voice), &main = main_] {
    auto sound = decoder->decode(file);
    if (!sound) return;
    main.post([sound = std::make_shared<const PcmSound>(std::move(*sound)), volume, loop, voice] {
      if (const auto alive = voice.lock()) alive->start(sound, volume, loop);
    });
  });
  return std::make_unique<PulseSoundPlayer>(std::move(voice));
}

std::unique_ptr<ClipSound> PulseSoundPlayers::clipSound(const std::filesystem::path& file) {
  return std::make_unique<PulseClipSound>(connection_, main_, decoding_, decoder_, file);
}

}  // namespace tovix::platform
