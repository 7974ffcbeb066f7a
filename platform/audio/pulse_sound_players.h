#pragma once

#include <memory>
#include <string>

#include "platform/clip_sound.h"
#include "platform/executor.h"
#include "platform/audio/sound_decoder.h"
#include "platform/sound_player.h"

namespace tovix::platform {

class PulseConnection;

// Sound players on the desktop's audio server (PulseAudio, or PipeWire through
// its PulseAudio service), one playback stream per sound. Files are decoded
// whole on `decoding` and played from memory, so sounds are limited to a few
// minutes. Without a reachable server every sound is silent and never ends.
class PulseSoundPlayers final : public SoundPlayers {
 public:
  // `server` empty: the desktop's default server. A server that has not
  // answered within `connectSeconds` is given up.
  PulseSoundPlayers(Executor& main, WorkQueue& decoding, std::string server = {}, double connectSeconds = 5);
  ~PulseSoundPlayers() override;

  std::unique_ptr<SoundPlayer> make(const std::filesystem::path& file, double volume, bool loop,
                                    std::function<void()> ended) override;
  // The sound track of the clip file `file`, sharing these players' server
  // connection and decoding queue.
  std::unique_ptr<ClipSound> clipSound(const std::filesystem::path& file) override;

 private:
  Executor& main_;
  WorkQueue& decoding_;
  std::shared_ptr<const SoundDecoder> decoder_;
  std::shared_ptr<PulseConnection> connection_;
};

}  // namespace tovix::platform
