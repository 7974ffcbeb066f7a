#include "platform/audio/sound_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/process_runner.h"
#include "platform/testing/temp_folder.h"
#include "platform/audio/testing/wave_file.h"

namespace tovix::platform {
namespace {

constexpr int kRate = 48'000;
constexpr int kChannels = 2;

TEST(SoundDecoder, DecodesWaveFilesToTheOutputRateAndChannels) {
  struct Case {
    int rate;
    int channels;
    std::size_t frames;
    std::size_t expectedFrames;
  };
  const Case cases[] = {
      {48'000, 2, 4'800, 4'800},   // already the output format
      {8'000, 1, 4'000, 24'000},   // upsampled, mono spread to both sides
      {44'100, 2, 11'025, 12'000}, // resampled
  };
  const testing::TempFolder folder;
  const SoundDecoder decoder(kRate, kChannels, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    const auto file = folder / ("sound" + std::to_string(c.rate) + ".wav");
    testing::writeWaveFile(file, c.rate, c.channels, c.frames, 16'384);
    const auto sound = decoder.decode(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, kRate);
    EXPECT_EQ(sound->channels, kChannels);
    EXPECT_NEAR(static_cast<double>(sound->frames()), static_cast<double>(c.expectedFrames), c.expectedFrames * 0.005);
    const auto middle = sound->frames() / 2 * kChannels;
    EXPECT_NEAR(sound->samples[middle], 0.5, 0.01);
    EXPECT_NEAR(sound->samples[middle + 1], 0.5, 0.01);
  }
}

TEST(SoundDecoder, DecodesCompressedFiles) {
  const testing::TempFolder folder;
  const auto file = folder / "tone.ogg";
  const auto made = ProcessRunner().run({.arguments = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi",
                                                       "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-c:a",
                                                       "libvorbis", file.string()}});
  if (made.spawnError || made.exitCode != 0) GTEST_SKIP() << "ffmpeg with libvorbis is not available";
  const auto sound = SoundDecoder(kRate, kChannels, 10).decode(file);
  ASSERT_TRUE(sound);
  EXPECT_NEAR(static_cast<double>(sound->frames()), 48'000.0, 48'000 * 0.02);
  float loudest = 0;
  for (const float sample : sound->samples) loudest = std::max(loudest, std::abs(sample));
  EXPECT_GT(loudest, 0.05);
  EXPECT_LE(loudest, 1.0);
}

TEST(SoundDecoder, RefusesWhatItCannotOrShouldNotHold) {
  const testing::TempFolder folder;
  testing::writeWaveFile(folder / "half-second.wav", 48'000, 1, 24'000, 100);
  testing::writeWaveFile(folder / "empty.wav", 48'000, 1, 0, 0);
  std::ofstream(folder / "text.wav") << "not a sound at all";
  struct Case {
    const char* file;
    double maxSeconds;
  };
  const Case cases[] = {
      {"missing.wav", 10},
      {"text.wav", 10},
      {"empty.wav", 10},
      {"half-second.wav", 0.25},  // longer than allowed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(SoundDecoder(kRate, kChannels, c.maxSeconds).decode(folder / c.file));
  }
}

}  // namespace
}  // namespace tovix::platform
