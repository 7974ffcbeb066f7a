#pragma once

#include <cstdint>
#include <filesystem>

namespace tovix::platform::testing {

// Writes a 16-bit PCM WAV file of `frames` frames, every sample `value`.
void writeWaveFile(const std::filesystem::path& file, int rate, int channels, std::size_t frames,
                   std::int16_t value);

}  // namespace tovix::platform::testing
