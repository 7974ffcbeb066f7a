#include "platform/audio/testing/wave_file.h"

#include <fstream>
#include <string>

namespace tovix::platform::testing {
namespace {

void put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

void writeWaveFile(const std::filesystem::path& file, int rate, int channels, std::size_t frames,
                   std::int16_t value) {
  const auto dataSize = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  std::string bytes = "RIFF";
  put(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, static_cast<std::uint32_t>(channels), 2);
  put(bytes, static_cast<std::uint32_t>(rate), 4);
  put(bytes, static_cast<std::uint32_t>(rate) * blockAlign, 4);
  put(bytes, blockAlign, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, dataSize, 4);
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
    put(bytes, static_cast<std::uint16_t>(value), 2);
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace tovix::platform::testing
