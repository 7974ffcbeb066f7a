// The mascot signals of AnalyticsService: the playing mascot, visibility
// windows, usage rollups and single playback reports.

#include "diagnostics/analytics_service.h"
#include "diagnostics/mascot_playback_properties.h"

namespace tovix::diagnostics {

void AnalyticsService::setVisibleMascot(const std::optional<MascotAnalyticsIdentity>& mascot) {
  sequence_.check();
  auto playing = normalizedMascotIdentity(mascot);
  if (playing == playbackMascot_) return;
  const auto now = clock_.now();
  if (playbackMascot_) {
    // Sent while they still name the previous mascot.
    trackUsageHeartbeat(now);
    flushMascotUsage(now);
  }
  playbackMascot_ = std::move(playing);
  mascotActiveSince_ = playbackMascot_ ? std::optional(now) : std::nullopt;
  mascotVisibility_.playbackChanged(playbackMascot_);
}

void AnalyticsService::startMascotVisibility(const std::optional<std::string>& name,
                                             const std::optional<platform::Uuid>& id,
                                             const std::optional<std::string>& listingId, const std::string& reason,
                                             platform::Date now) {
  sequence_.check();
  // Scrubbed as the playing mascot is, so that the two compare.
  const auto scrub = [this](const std::optional<std::string>& text) {
    return text ? std::optional(scrubber_.text(*text)) : std::nullopt;
  };
  mascotVisibility_.start(scrub(name), id, scrub(listingId), playbackMascot_, reason, now);
}

void AnalyticsService::stopMascotVisibility(const std::string& reason, platform::Date now) {
  sequence_.check();
  mascotVisibility_.stop(reason, now);
}

void AnalyticsService::reportMascotVisibility(const AnalyticsProperties& window) {
  if (!started_ || !isEnabled()) return;
  auto properties = window;
  properties.update({{"session_id", sessionId_},
                     {"screen_locked", screenLocked_},
                     {"display_asleep", displayAsleep_},
                     {"system_asleep", systemAsleep_}});
  track(AnalyticsEvent::mascotVisibleRollup, properties);
}

bool AnalyticsService::beginMascotRecord(platform::Date now) {
  sequence_.check();
  if (!started_ || !isEnabled()) return false;
  if (mascotUsage_.isDue(now)) flushMascotUsage(now);
  return true;
}

void AnalyticsService::recordBehaviorRequested(const std::optional<std::string>& source,
                                               const std::optional<std::string>& family, platform::Date now) {
  if (beginMascotRecord(now)) mascotUsage_.recordBehaviorRequested(source, family);
}

void AnalyticsService::recordActionRequested(const std::optional<std::string>& source,
                                             const std::optional<std::string>& action, platform::Date now) {
  if (!action || action->empty()) return;
  if (beginMascotRecord(now)) mascotUsage_.recordActionRequested(source, *action);
}

void AnalyticsService::recordAnimationPlayed(const std::string& id, const std::string& label, bool isLoop,
                                             platform::Date now) {
  if (beginMascotRecord(now)) mascotUsage_.recordAnimationPlayed(id, label, isLoop, now);
}

void AnalyticsService::recordAnimationFailed(const std::string& reason, const std::string& label, bool isLoop,
                                             const std::optional<std::string>& animationId,
                                             const std::optional<std::string>& edgeId,
                                             const std::optional<std::string>& nodeId,
                                             const std::optional<mascot::MascotInputOrigin>& origin,
                                             platform::Date now) {
  if (!beginMascotRecord(now)) return;
  mascotUsage_.recordAnimationFailed(reason, label);
  if (!origin || !origin->resolutionId) return;

  const auto target = animationId.value_or(edgeId.value_or(nodeId.value_or(label)));
  if (!recordedPlaybackKeys_.insert(*origin->resolutionId + "|" + target + "|failed|" + reason)) return;
  auto properties = mascotPlaybackProperties(target, label, isLoop, edgeId, nodeId, *origin);
  properties["playback_outcome"] = "failed";
  properties["failure_reason"] = reason;
  track(AnalyticsEvent::mascotPlaybackFailed, properties);
}

void AnalyticsService::flushMascotUsage(platform::Date now) {
  sequence_.check();
  std::optional<MascotUsageRollup::Playing> playing;
  if (playbackMascot_) playing = {playbackMascot_->name, mascotActiveSince_.value_or(mascotUsage_.windowStart())};
  const auto reports = mascotUsage_.close(now, playing);
  if (!started_ || !isEnabled()) return;
  for (const auto& [event, properties] : reports) track(event, properties);
}

void AnalyticsService::trackMascotPerformanceResolution(const std::string& resolutionId,
                                                        const mascot::MascotRequestedInput& request,
                                                        const std::string& requestedInput,
                                                        const std::optional<std::string>& deliveredInput,
                                                        const std::string& deliveryOutcome) {
  sequence_.check();
  if (!admitsPerformanceResolution(request.id, deliveryOutcome, sentPerformanceResolutionKeys_)) return;
  track(AnalyticsEvent::mascotPerformanceResolved,
        mascotPerformanceResolutionProperties(resolutionId, request, requestedInput, deliveredInput, deliveryOutcome));
}

}  // namespace tovix::diagnostics
