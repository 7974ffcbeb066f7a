#include "environment/music_benchmark_status_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "platform/json_dates.h"
#include "platform/json_text.h"

namespace tovix::environment {
namespace {

MusicBenchmarkStatusSnapshot fullSnapshot() {
  return {
      .capturedAt = platform::dateFromSecondsSince2001(700'000'000.25),
      .appProcessID = 4242,
      .beatFollowingEnabled = true,
      .trustedPlayer =
          MusicBenchmarkPlayerSnapshot{
              .processID = 777, .bundleIdentifier = "com.example.player", .localizedName = "Player"},
      .captureStatus = "active",
      .captureResultCount = 18'000'000'000'000'000'000u,
      .lastCaptureResultAgeSeconds = 1.5,
      .musicConfidence = 0.75,
      .speechConfidence = 0.125,
      .beatConfidence = 0.5,
      .estimatedTempoBPM = 121.5,
      .detectionSourceKind = 3,
      .sessionMonitoringMode = "claude=events,codex=legacy",
  };
}

TEST(MusicBenchmarkStatusSnapshot, EncodesEveryFieldInOrder) {
  const auto json = toJson(fullSnapshot());
  ASSERT_TRUE(json);
  EXPECT_EQ(platform::compactText(*json),
            R"({"capturedAt":700000000.25,"appProcessID":4242,"beatFollowingEnabled":true,)"
            R"("trustedPlayer":{"processID":777,"bundleIdentifier":"com.example.player","localizedName":"Player"},)"
            R"("captureStatus":"active","captureResultCount":18000000000000000000,"lastCaptureResultAgeSeconds":1.5,)"
            R"("musicConfidence":0.75,"speechConfidence":0.125,"beatConfidence":0.5,"estimatedTempoBPM":121.5,)"
            R"("detectionSourceKind":3.0,"sessionMonitoringMode":"claude=events,codex=legacy"})");
}

TEST(MusicBenchmarkStatusSnapshot, LeavesOutAbsentValues) {
  auto snapshot = fullSnapshot();
  snapshot.trustedPlayer->localizedName.reset();
  snapshot.lastCaptureResultAgeSeconds.reset();
  snapshot.estimatedTempoBPM.reset();
  auto json = toJson(snapshot);
  ASSERT_TRUE(json);
  EXPECT_FALSE(json->contains("lastCaptureResultAgeSeconds"));
  EXPECT_FALSE(json->contains("estimatedTempoBPM"));
  EXPECT_EQ(platform::compactText((*json)["trustedPlayer"]),
            R"({"processID":777,"bundleIdentifier":"com.example.player"})");
  EXPECT_EQ(json->size(), 11u);

  snapshot.trustedPlayer.reset();
  json = toJson(snapshot);
  ASSERT_TRUE(json);
  EXPECT_FALSE(json->contains("trustedPlayer"));
  EXPECT_EQ(json->size(), 10u);
}

TEST(MusicBenchmarkStatusSnapshot, RefusesNumbersJsonCannotHold) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const std::pair<std::string, std::function<void(MusicBenchmarkStatusSnapshot&)>> cases[] = {
      {"capturedAt", [&](auto& s) { s.capturedAt = infinity; }},
      {"lastCaptureResultAgeSeconds", [&](auto& s) { s.lastCaptureResultAgeSeconds = nan; }},
      {"musicConfidence", [&](auto& s) { s.musicConfidence = nan; }},
      {"speechConfidence", [&](auto& s) { s.speechConfidence = -infinity; }},
      {"beatConfidence", [&](auto& s) { s.beatConfidence = infinity; }},
      {"estimatedTempoBPM", [&](auto& s) { s.estimatedTempoBPM = infinity; }},
      {"detectionSourceKind", [&](auto& s) { s.detectionSourceKind = nan; }},
  };
  for (const auto& [field, spoil] : cases) {
    auto snapshot = fullSnapshot();
    spoil(snapshot);
    EXPECT_FALSE(toJson(snapshot)) << field;
  }
}

}  // namespace
}  // namespace tovix::environment
