#include "apps/builtin/music_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "apps/builtin/music_rhythm.h"
#include "apps/builtin/tests/recording_host_context.h"

namespace tovix::apps {
namespace {

using environment::SystemAudioCaptureStatus;

TEST(MusicRhythmTest, TempoFoldsTowardsOneHundredTwentyAndSpeedStaysInRange) {
  struct Case {
    double tempo;
    double normalized;
    double speed;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& [tempo, normalized, speed] :
       {Case{80, 160, 1.25}, Case{200, 100, 0.85}, Case{240, 120, 1.0}, Case{60, 120, 1.0}, Case{130, 130, 130.0 / 120},
        Case{0, 120, 1.0}, Case{-90, 120, 1.0}, Case{inf, 120, 1.0}, Case{std::nan(""), 120, 1.0}}) {
    EXPECT_EQ(normalizedTempoBPM(tempo), normalized) << tempo;
    EXPECT_DOUBLE_EQ(rhythmMotionSpeed(tempo, std::nullopt), speed) << tempo;
  }
  EXPECT_DOUBLE_EQ(rhythmMotionSpeed(80, 1.0), 1.05);
  EXPECT_DOUBLE_EQ(rhythmMotionSpeed(200, 0.85), 0.85);
}

class MusicAppTest : public ::testing::Test {
 protected:
  MusicAppTest() { app.start(recorder.context()); }

  void input(const char* name, mascot::ConditionValue value) { app.onInput(name, value, recorder.context()); }
  void music(bool audible, bool likely) {
    input("music::isAudible", audible);
    input("music::isLikely", likely);
  }
  double lastSpeed() const { return *recorder.behaviors.back().payload->motion->speed; }

  platform::ManualClock clock;
  bool followsBeat = false;
  SystemAudioCaptureStatus status = SystemAudioCaptureStatus::idle;
  std::vector<diagnostics::AnalyticsProperties> rollups;
  testing::RecordingHostContext recorder;
  MusicSystemApp app{{.clock = clock,
                      .followsBeat = [this] { return followsBeat; },
                      .beatStatus = [this] { return status; },
                      .track = [this](diagnostics::AnalyticsEvent event,
                                      const diagnostics::AnalyticsProperties& properties) {
                        EXPECT_EQ(event, diagnostics::AnalyticsEvent::musicRollup);
                        rollups.push_back(properties);
                      }}};
};

TEST_F(MusicAppTest, RhythmIsRenewedEveryTwoSecondsWhileMusicPlays) {
  input("music::tempoBPM", 80.0);
  music(true, true);
  for (int tick = 0; tick < 8; ++tick) {
    clock.advance(0.5);
    input("music::confidence", 0.9);
  }
  ASSERT_EQ(recorder.behaviors.size(), 3u);  // at 0, 2 and 4 s
  const auto& request = recorder.behaviors[0];
  EXPECT_EQ(request.family, mascot::MascotBehaviorFamily::rhythm);
  EXPECT_EQ(request.dedupeKey, "app:state");
  EXPECT_EQ(request.ttlSeconds, 8);
  EXPECT_EQ(request.priority, 40);
  EXPECT_EQ(request.lifetime, mascot::MascotInputLifetime::held);
  EXPECT_DOUBLE_EQ(*request.payload->motion->speed, 1.25);
  input("music::unknown", 1.0);
  EXPECT_EQ(recorder.behaviors.size(), 3u);
}

TEST_F(MusicAppTest, SilenceOrNonMusicClearsTheRhythmOnceAndTheNextStartsUnsmoothed) {
  input("music::tempoBPM", 200.0);
  music(true, true);
  EXPECT_DOUBLE_EQ(lastSpeed(), 0.85);
  input("music::isAudible", false);
  input("music::isAudible", false);
  EXPECT_EQ(recorder.clearedKeys, std::vector<std::string>{"app:state"});
  EXPECT_FALSE(app.rhythmRequested());

  input("music::tempoBPM", 80.0);
  input("music::isAudible", true);
  EXPECT_DOUBLE_EQ(lastSpeed(), 1.25);  // not eased from 0.85
  input("music::isLikely", false);
  EXPECT_EQ(recorder.clearedKeys.size(), 2u);
  clock.advance(5);
  input("music::isAudible", true);
  EXPECT_EQ(recorder.behaviors.size(), 2u);
}

TEST_F(MusicAppTest, RollUpCoversMusicTimeAndIsSentOnlyWithSomethingToReport) {
  clock.advance(400);
  input("music::isAudible", true);  // audible but not music: nothing counted yet
  EXPECT_TRUE(rollups.empty());

  input("music::sourceKind", true);
  input("music::isLikely", true);  // music starts 400 s into the window: reported at once
  ASSERT_EQ(rollups.size(), 1u);
  EXPECT_EQ(rollups[0]["window_seconds"], 400);
  EXPECT_EQ(rollups[0]["window_end_ms"], diagnostics::wholeMilliseconds(clock.now()));
  EXPECT_EQ(rollups[0]["music_active_seconds"], 0);
  EXPECT_EQ(rollups[0]["music_entries"], 1);
  EXPECT_EQ(rollups[0]["rhythm_refreshes"], 0);
  EXPECT_EQ(rollups[0]["last_source_kind"], 0.0);
  EXPECT_EQ(rollups[0]["follows_beat"], false);
  EXPECT_FALSE(rollups[0].contains("beat_capture_status"));

  clock.advance(100);
  input("music::isAudible", false);
  input("music::sourceKind", 3.0);
  followsBeat = true;
  status = SystemAudioCaptureStatus::permissionDenied;
  music(true, true);
  clock.advance(42.5);
  app.stop();  // the music still playing is counted up to the stop
  ASSERT_EQ(rollups.size(), 2u);
  EXPECT_EQ(rollups[1]["window_seconds"], 142);
  EXPECT_EQ(rollups[1]["music_active_seconds"], 142);
  EXPECT_EQ(rollups[1]["music_entries"], 1);
  EXPECT_EQ(rollups[1]["rhythm_refreshes"], 2);
  EXPECT_EQ(rollups[1]["last_source_kind"], 3.0);
  EXPECT_EQ(rollups[1]["beat_capture_status"], "permission_denied");

  app.start(recorder.context());
  clock.advance(600);
  app.stop();
  EXPECT_EQ(rollups.size(), 2u);
}

}  // namespace
}  // namespace tovix::apps
