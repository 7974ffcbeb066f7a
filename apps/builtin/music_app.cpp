#include "apps/builtin/music_app.h"

#include <algorithm>
#include <string_view>

#include "apps/builtin/companion_input_value.h"
#include "apps/builtin/companion_manifest.h"
#include "apps/builtin/music_rhythm.h"

namespace tovix::apps {
namespace {

constexpr double kRhythmRefreshSeconds = 2;
constexpr double kRollupWindowSeconds = 300;

TovixAppManifest musicManifest() {
  auto manifest = companionManifest(
      MusicSystemApp::kId, "Music", "Turns music detection into mascot rhythm behavior.", "MusicRuntime",
      {"mascot.behavior"},
      {"music::isAudible", "music::isLikely", "music::confidence", "music::tempoBPM", "music::sourceKind"});
  manifest.reactions = {{"behavior::rhythm", TovixAppRequestLifetime::held, "While music is audible",
                         "Move visibly with the beat in the mascot's own temperament.", std::nullopt}};
  return manifest;
}

}  // namespace

MusicSystemApp::MusicSystemApp(Options options)
    : options_(std::move(options)),
      analyticsWindowStartedAt_(options_.clock.now()),
      musicAnalyticsStateStartedAt_(analyticsWindowStartedAt_) {}

control::AgentDisplayInfo MusicSystemApp::displayInfo() const { return companionDisplayInfo("Music", "music.note"); }

const TovixAppManifest& MusicSystemApp::manifest() const {
  static const TovixAppManifest manifest = musicManifest();
  return manifest;
}

void MusicSystemApp::start(const AppRuntimeContext&) {
  sequence_.check();
  isStarted_ = true;
  resetMusicAnalytics(options_.clock.now());
}

void MusicSystemApp::stop() {
  sequence_.check();
  flushMusicRollup(options_.clock.now());
  isStarted_ = false;
  isAudible_ = false;
  isLikelyMusic_ = false;
  tempoBPM_ = 0;
  sourceKind_ = SourceKind::none;
  forgetRhythm();
}

void MusicSystemApp::onInput(const std::string& name, const mascot::ConditionValue& value,
                             const AppRuntimeContext& context) {
  sequence_.check();
  const std::string_view input = name;
  if (input == "music::isAudible") {
    isAudible_ = isActive(value);
  } else if (input == "music::isLikely") {
    isLikelyMusic_ = isActive(value);
  } else if (input == "music::confidence") {
    // No decision reads the confidence; its arrival still renews the rhythm.
  } else if (input == "music::tempoBPM") {
    tempoBPM_ = numberValue(value);
  } else if (input == "music::sourceKind") {
    const double* number = std::get_if<double>(&value);
    sourceKind_ = number && *number == 3 ? SourceKind::trustedMedia : SourceKind::none;
  } else {
    return;
  }
  updateRhythmBehavior(context);
}

void MusicSystemApp::updateRhythmBehavior(const AppRuntimeContext& context) {
  if (!isStarted_) return;
  const platform::Date now = options_.clock.now();
  setMusicAnalyticsActive(isAudible_ && isLikelyMusic_, now);
  if (isAudible_ && isLikelyMusic_) {
    if (rhythmRequested_ && lastRhythmRefreshAt_ && now < *lastRhythmRefreshAt_ + kRhythmRefreshSeconds) return;
    smoothedMotionSpeed_ = rhythmMotionSpeed(tempoBPM_, smoothedMotionSpeed_);
    context.mascot.behaviorWithPayloadAndRoutingPolicy(
        {.family = mascot::MascotBehaviorFamily::rhythm,
         .priority = 40,
         .mode = mascot::MascotInputMode::background,
         .routingPolicy = {mascot::MascotRoutingDelivery::responsive, mascot::MascotGraphEntryMode::followPath},
         .lifetime = mascot::MascotInputLifetime::held,
         .payload = mascot::MascotBehaviorPayload{.motion = mascot::MascotBehaviorMotion{smoothedMotionSpeed_}},
         .ttlSeconds = 8,
         .dedupeKey = "app:state"});
    rhythmRequested_ = true;
    ++rhythmRefreshes_;
    lastRhythmRefreshAt_ = now;
    return;
  }
  if (!rhythmRequested_) return;
  context.mascot.clearBehaviorByKey("state", MascotBehaviorScope::app());
  forgetRhythm();
}

void MusicSystemApp::forgetRhythm() {
  rhythmRequested_ = false;
  lastRhythmRefreshAt_.reset();
  smoothedMotionSpeed_.reset();
}

void MusicSystemApp::setMusicAnalyticsActive(bool active, platform::Date at) {
  if (musicAnalyticsActive_) {
    musicActiveSeconds_ += std::max(0.0, at - musicAnalyticsStateStartedAt_);
    if (!active) musicAnalyticsActive_ = false;
  } else if (active) {
    ++musicEntries_;
    musicAnalyticsActive_ = true;
  }
  musicAnalyticsStateStartedAt_ = at;
  if (at - analyticsWindowStartedAt_ >= kRollupWindowSeconds) flushMusicRollup(at);
}

void MusicSystemApp::flushMusicRollup(platform::Date at) {
  if (musicAnalyticsActive_) musicActiveSeconds_ += std::max(0.0, at - musicAnalyticsStateStartedAt_);
  musicAnalyticsStateStartedAt_ = at;
  if (musicActiveSeconds_ <= 0 && musicEntries_ < 1 && rhythmRefreshes_ < 1) return;

  diagnostics::AnalyticsProperties properties = {
      {"app_id", kId},
      {"window_start_ms", diagnostics::wholeMilliseconds(analyticsWindowStartedAt_)},
      {"window_end_ms", diagnostics::wholeMilliseconds(at)},
      {"window_seconds", static_cast<std::int64_t>(at - analyticsWindowStartedAt_)},
      {"music_active_seconds", static_cast<std::int64_t>(musicActiveSeconds_)},
      {"music_entries", musicEntries_},
      {"rhythm_refreshes", rhythmRefreshes_},
      {"last_source_kind", sourceKind_ == SourceKind::trustedMedia ? 3.0 : 0.0},
  };
  const bool follows = options_.followsBeat && options_.followsBeat();
  properties["follows_beat"] = follows;
  const auto status = options_.beatStatus ? options_.beatStatus() : environment::SystemAudioCaptureStatus::idle;
  if (follows && status != environment::SystemAudioCaptureStatus::idle) {
    properties["beat_capture_status"] = environment::statusName(status);
  }
  if (options_.track) options_.track(diagnostics::AnalyticsEvent::musicRollup, properties);

  analyticsWindowStartedAt_ = at;
  musicActiveSeconds_ = 0;
  musicEntries_ = 0;
  rhythmRefreshes_ = 0;
}

void MusicSystemApp::resetMusicAnalytics(platform::Date at) {
  analyticsWindowStartedAt_ = at;
  musicAnalyticsStateStartedAt_ = at;
  musicAnalyticsActive_ = false;
  musicActiveSeconds_ = 0;
  musicEntries_ = 0;
  rhythmRefreshes_ = 0;
}

}  // namespace tovix::apps
