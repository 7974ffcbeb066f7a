#include "platform/audio/clip_piece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/audio/time_stretch.h"

namespace tovix::platform {
namespace {

constexpr int kSampleRate = 48'000;
constexpr double kTone = 440;

// `seconds` of a stereo tone whose samples tell their frame apart.
PcmSound tone(double seconds) {
  PcmSound sound{kSampleRate, 2, {}};
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const auto value = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * kTone * frame / kSampleRate));
    sound.samples.insert(sound.samples.end(), {value, value});
  }
  return sound;
}

// The tone's pitch, from how often the left channel crosses zero.
double pitch(const PcmSound& sound) {
  std::size_t crossings = 0;
  for (std::size_t frame = 1; frame < sound.frames(); ++frame) {
    crossings += (sound.samples[2 * (frame - 1)] < 0) != (sound.samples[2 * frame] < 0);
  }
  return crossings / 2.0 / (static_cast<double>(sound.frames()) / sound.rate);
}

TEST(TimeStretch, ChangesTheLengthByTheRateAndKeepsThePitch) {
  const auto second = tone(1);
  for (const double rate : {2.0, 0.5, 1.5}) {
    SCOPED_TRACE("rate " + std::to_string(rate));
    const auto stretched = timeStretched(second, rate);
    EXPECT_EQ(stretched.rate, kSampleRate);
    EXPECT_EQ(stretched.channels, 2);
    EXPECT_NEAR(static_cast<double>(stretched.frames()), kSampleRate / rate, kSampleRate / rate * 0.02);
    EXPECT_NEAR(pitch(stretched), kTone, kTone * 0.03);
  }
  EXPECT_EQ(timeStretched(PcmSound{kSampleRate, 2, {}}, 2).frames(), 0u);
}

TEST(ClipPiece, PlaysFromThePositionAtTheRateAndNothingPastTheEnd) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const auto track = tone(1);
  struct Case {
    const char* what;
    double seconds;
    double rate;
    double longestSeconds;
    std::optional<double> expectedFrames;
  };
  const Case cases[] = {
      {"whole track", 0, 1, 180, 48'000},
      {"from the middle", 0.5, 1, 180, 24'000},
      {"before the start", -3, 1, 180, 48'000},
      {"at double speed", 0, 2, 180, 24'000},
      {"the rest at half speed", 0.75, 0.5, 180, 24'000},
      {"too fast is held to 32", 0, 1'000, 180, 1'500},
      {"slow, cut at the limit", 0, 0.5, 0.25, 12'000},
      {"at the end", 1, 1, 180, std::nullopt},
      {"past the end", 7, 2, 180, std::nullopt},
      {"no position", nan, 1, 180, std::nullopt},
      {"standing still", 0, 0, 180, std::nullopt},
      {"backwards", 0, -1, 180, std::nullopt},
      {"no rate", 0, nan, 180, std::nullopt},
      {"endless rate", 0, infinity, 180, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto piece = clipPiece(track, c.seconds, c.rate, c.longestSeconds);
    ASSERT_EQ(piece.has_value(), c.expectedFrames.has_value());
    if (!piece) continue;
    EXPECT_NEAR(static_cast<double>(piece->frames()), *c.expectedFrames, *c.expectedFrames * 0.03);
  }
  // Played straight, the piece is the track's own samples from the position.
  const auto middle = clipPiece(track, 0.5, 1, 180);
  ASSERT_TRUE(middle);
  EXPECT_TRUE(std::equal(middle->samples.begin(), middle->samples.end(), track.samples.begin() + 48'000));
}

}  // namespace
}  // namespace tovix::platform
