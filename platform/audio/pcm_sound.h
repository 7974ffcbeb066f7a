#pragma once

#include <cstddef>
#include <vector>

namespace tovix::platform {

// Decoded sound: interleaved float samples in [-1, 1].
struct PcmSound {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace tovix::platform
