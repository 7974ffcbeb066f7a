// The usage signals of AnalyticsService: heartbeat, screen and power state,
// daily activity, agent events and the run's end.

#include <algorithm>
#include <cmath>

#include "diagnostics/activity_events.h"
#include "diagnostics/analytics_service.h"
#include "platform/json_dates.h"

namespace tovix::diagnostics {

void AnalyticsService::startUsageHeartbeatTimer() {
  main_.post([weak = std::weak_ptr(self_)] {
    const auto self = weak.lock();
    if (!self || (*self)->usageHeartbeatTimer_) return;
    auto& service = **self;
    service.lastUsageHeartbeatAt_ = service.clock_.now();
    service.usageHeartbeatTimer_ = service.main_.repeat(heartbeatInterval, [weak] {
      if (const auto self = weak.lock()) (*self)->trackUsageHeartbeat((*self)->clock_.now());
    });
  });
}

void AnalyticsService::trackUsageHeartbeat(platform::Date now) {
  sequence_.check();
  const double raw = now - lastUsageHeartbeatAt_;
  lastUsageHeartbeatAt_ = now;
  if (!started_ || !isEnabled() || !isActive()) return;

  const double counted = std::max(raw, 0.0);
  const double elapsed = std::min(counted, heartbeatMaxElapsed);
  trackDailyActiveIfNeeded(now);
  track(AnalyticsEvent::usageHeartbeat,
        {{"session_id", sessionId_},
         {"elapsed_seconds", static_cast<std::int64_t>(elapsed)},
         {"raw_elapsed_seconds", static_cast<std::int64_t>(counted)},
         {"discarded_gap_seconds", static_cast<std::int64_t>(std::max(counted - elapsed, 0.0))},
         {"dashboard_visible", hasVisibleDashboardWindow_ && hasVisibleDashboardWindow_()},
         {"overlay_active", mascotVisibility_.hasVisibleMascot()},
         {"screen_locked", screenLocked_},
         {"display_asleep", displayAsleep_},
         {"system_asleep", systemAsleep_}});
}

void AnalyticsService::applySessionState(std::optional<bool> screenLocked, std::optional<bool> displayAsleep,
                                         std::optional<bool> systemAsleep, const std::string& reason,
                                         platform::Date now) {
  sequence_.check();
  const bool wasActive = isActive();
  const bool willBeInactive = screenLocked.value_or(screenLocked_) || displayAsleep.value_or(displayAsleep_) ||
                              systemAsleep.value_or(systemAsleep_);
  if (wasActive && willBeInactive) {
    trackUsageHeartbeat(now);
    mascotVisibility_.pause(reason, now);
  }
  screenLocked_ = screenLocked.value_or(screenLocked_);
  displayAsleep_ = displayAsleep.value_or(displayAsleep_);
  systemAsleep_ = systemAsleep.value_or(systemAsleep_);
  lastUsageHeartbeatAt_ = now;
  if (!wasActive && !willBeInactive) {
    mascotVisibility_.resume(reason, now);
    trackDailyActiveIfNeeded(now);
  }
}

std::string AnalyticsService::dayKey(platform::Date now) {
  // The day belongs to this device, so the id must be known first.
  start();
  return platform::formatIso8601(now).substr(0, 10) + "|" + (linkedUser_ ? linkedUser_->id : deviceId_);
}

bool AnalyticsService::markDay(const char* defaultsKey, const std::string& key) {
  if (appDefaults_.string(defaultsKey) == key) return false;
  appDefaults_.set(defaultsKey, key);
  return true;
}

void AnalyticsService::trackDailyActiveIfNeeded(platform::Date now) {
  sequence_.check();
  if (markDay(lastDailyActiveKey, dayKey(now))) track(AnalyticsEvent::dailyActive);
}

void AnalyticsService::trackDailyEngagementIfNeeded(AnalyticsEvent trigger, const AnalyticsProperties& properties,
                                                    platform::Date now) {
  if (trigger == AnalyticsEvent::dailyProductActive || trigger == AnalyticsEvent::dailyHumanActive) return;
  const bool human = ActivityEvents::isHumanActivity(trigger, properties);
  if (!human && !ActivityEvents::isProductActivity(trigger)) return;
  const auto key = dayKey(now);
  const AnalyticsProperties triggerEvent = {{"trigger_event", rawValue(trigger)}};
  if (markDay(lastDailyProductActiveKey, key)) captureDirectly(AnalyticsEvent::dailyProductActive, triggerEvent);
  if (human && markDay(lastDailyHumanActiveKey, key)) captureDirectly(AnalyticsEvent::dailyHumanActive, triggerEvent);
}

void AnalyticsService::trackSessionEnd(platform::Date now) {
  sequence_.check();
  if (!started_ || !isEnabled()) return;
  stopMascotVisibility("session_end", now);
  flushMascotUsage(now);
  trackUsageHeartbeat(now);
  track(AnalyticsEvent::appBackgrounded,
        {{"session_id", sessionId_},
         {"duration_ms", static_cast<std::int64_t>(std::floor((now - sessionStart_) * 1000))}});
  sink_.flush();
}

void AnalyticsService::trackAgentEvent(const std::optional<std::string>& source,
                                       const std::optional<std::string>& hookEventName,
                                       const std::optional<std::string>& sessionId,
                                       const std::optional<std::string>& assistant,
                                       const std::optional<std::string>& assistantClientKind, platform::Date now) {
  sequence_.check();
  trackDailyActiveIfNeeded(now);
  if (!lastAgentEventBySession_.admit(sessionId.value_or("unknown"), now)) return;

  AnalyticsProperties properties = {
      {"source", source.value_or("unknown")},
      {"hook_event_name", hookEventName.value_or("unknown")},
  };
  if (assistant) properties["assistant"] = *assistant;
  if (assistantClientKind) properties["assistant_client_kind"] = *assistantClientKind;
  track(AnalyticsEvent::agentEvent, properties);
}

}  // namespace tovix::diagnostics
