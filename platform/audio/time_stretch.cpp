#include "platform/audio/time_stretch.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <vector>

namespace tovix::platform {
namespace {

constexpr std::size_t kBlockFrames = 4'096;

class Planes {
 public:
  Planes(std::size_t channels, std::size_t frames) : planes_(channels, std::vector<float>(frames)) {
    for (auto& plane : planes_) pointers_.push_back(plane.data());
  }

  static Planes from(const PcmSound& sound) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    Planes planes(channels, sound.frames());
    for (std::size_t i = 0; i < channels * sound.frames(); ++i)
      planes.planes_[i % channels][i / channels] = sound.samples[i];
    return planes;
  }

  // The planes from frame `offset` on.
  std::vector<const float*> from(std::size_t offset) const {
    std::vector<const float*> pointers;
    for (const auto& plane : planes_) pointers.push_back(plane.data() + offset);
    return pointers;
  }
  float* const* pointers() { return pointers_.data(); }
  // Appends the first `frames` frames, interleaved.
  void appendTo(std::vector<float>& samples, std::size_t frames) const {
    for (std::size_t frame = 0; frame < frames; ++frame) {
      for (const auto& plane : planes_) samples.push_back(plane[frame]);
    }
  }

 private:
  std::vector<std::vector<float>> planes_;
  std::vector<float*> pointers_;
};

}  // namespace

PcmSound timeStretched(const PcmSound& sound, double rate) {
  using RubberBand::RubberBandStretcher;
  PcmSound out{sound.rate, sound.channels, {}};
  const auto frames = sound.frames();
  if (frames == 0) return out;
  const auto channels = static_cast<std::size_t>(sound.channels);
  RubberBandStretcher stretcher(static_cast<std::size_t>(sound.rate), channels,
                                RubberBandStretcher::OptionProcessOffline | RubberBandStretcher::OptionThreadingNever,
                                1 / rate);
  stretcher.setExpectedInputDuration(frames);
  stretcher.setMaxProcessSize(kBlockFrames);
  const auto input = Planes::from(sound);
  for (std::size_t offset = 0; offset < frames; offset += kBlockFrames) {
    const auto count = std::min(kBlockFrames, frames - offset);
    stretcher.study(input.from(offset).data(), count, offset + count == frames);
  }
  out.samples.reserve(static_cast<std::size_t>(static_cast<double>(sound.samples.size()) / rate) + kBlockFrames);
  Planes piece(channels, kBlockFrames);
  const auto drain = [&] {
    while (stretcher.available() > 0) {
      const auto taken = stretcher.retrieve(piece.pointers(),
                                            std::min(kBlockFrames, static_cast<std::size_t>(stretcher.available())));
      piece.appendTo(out.samples, taken);
    }
  };
  for (std::size_t offset = 0; offset < frames; offset += kBlockFrames) {
    const auto count = std::min(kBlockFrames, frames - offset);
    stretcher.process(input.from(offset).data(), count, offset + count == frames);
    drain();
  }
  drain();
  return out;
}

}  // namespace tovix::platform
