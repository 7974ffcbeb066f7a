#pragma once

#include <filesystem>
#include <optional>

#include "platform/audio/pcm_sound.h"

namespace tovix::platform {

// Decodes a sound file of any format libavformat reads into interleaved float
// PCM at a fixed rate and channel count. Safe on any thread.
class SoundDecoder {
 public:
  SoundDecoder(int rate, int channels, double maxSeconds) : rate_(rate), channels_(channels), maxSeconds_(maxSeconds) {}

  // Nothing when the file cannot be decoded, holds no audio, or lasts longer
  // than the limit (the whole sound is held in memory).
  std::optional<PcmSound> decode(const std::filesystem::path& file) const;

 private:
  int rate_;
  int channels_;
  double maxSeconds_;
};

}  // namespace tovix::platform
