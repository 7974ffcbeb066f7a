#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "apps/builtin/companion_analytics.h"
#include "apps/model/tovix_system_app.h"
#include "environment/system_audio_capture_status.h"
#include "platform/clock.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// "music": keeps a held rhythm behaviour, paced by the detected tempo, while
// the music detection reports sound that is audible and likely music, and
// rolls up how long music played into an analytics event at most every five
// minutes and at stop. Keeps no context: each request uses the one that came
// with its input. Main thread only.
class MusicSystemApp final : public TovixSystemApp {
 public:
  static constexpr const char* kId = "music";

  enum class SourceKind : std::uint8_t { none, trustedMedia };

  struct Options {
    const platform::Clock& clock;
    // The user's beat-following switch, the default "musicReactionEnabled".
    std::function<bool()> followsBeat;
    // Where the system audio capture stands; reported with the roll-up.
    std::function<environment::SystemAudioCaptureStatus()> beatStatus;
    AnalyticsTrack track;
  };

  explicit MusicSystemApp(Options options);

  std::string id() const override { return kId; }
  control::AgentDisplayInfo displayInfo() const override;
  const TovixAppManifest& manifest() const override;
  AppCategory appCategory() const override { return AppCategory::companions; }
  void start(const AppRuntimeContext& context) override;
  void stop() override;
  void onInput(const std::string& name, const mascot::ConditionValue& value,
               const AppRuntimeContext& context) override;

  bool rhythmRequested() const { return rhythmRequested_; }

 private:
  void updateRhythmBehavior(const AppRuntimeContext& context);
  void setMusicAnalyticsActive(bool active, platform::Date at);
  void flushMusicRollup(platform::Date at);
  void resetMusicAnalytics(platform::Date at);
  void forgetRhythm();

  Options options_;
  bool isStarted_ = false;
  bool isAudible_ = false;
  bool isLikelyMusic_ = false;
  double tempoBPM_ = 0;
  SourceKind sourceKind_ = SourceKind::none;
  bool rhythmRequested_ = false;
  std::optional<platform::Date> lastRhythmRefreshAt_;
  std::optional<double> smoothedMotionSpeed_;
  platform::Date analyticsWindowStartedAt_;
  bool musicAnalyticsActive_ = false;
  platform::Date musicAnalyticsStateStartedAt_;
  double musicActiveSeconds_ = 0;
  std::int64_t musicEntries_ = 0;
  std::int64_t rhythmRefreshes_ = 0;
  platform::SequenceChecker sequence_{"MusicSystemApp"};
};

}  // namespace tovix::apps
