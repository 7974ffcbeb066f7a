#include "platform/audio/pcm_cursor.h"

#include <algorithm>

namespace tovix::platform {

PcmCursor::PcmCursor(std::shared_ptr<const PcmSound> sound, double volume, bool loop)
    : sound_(std::move(sound)), volume_(static_cast<float>(std::clamp(volume, 0.0, 1.0))), loop_(loop) {}

std::size_t PcmCursor::read(float* out, std::size_t count) {
  const auto& samples = sound_->samples;
  const auto channels = static_cast<std::size_t>(std::max(sound_->channels, 1));
  count -= count % channels;
  std::size_t written = 0;
  while (written < count && !samples.empty()) {
    if (position_ >= samples.size()) {
      if (!loop_) break;
      position_ = 0;
    }
    const auto piece = std::min(count - written, samples.size() - position_);
    std::transform(samples.begin() + static_cast<std::ptrdiff_t>(position_),
                   samples.begin() + static_cast<std::ptrdiff_t>(position_ + piece), out + written,
                   [this](float sample) { return sample * volume_; });
    position_ += piece;
    written += piece;
  }
  return written;
}

}  // namespace tovix::platform
