#include "diagnostics/analytics_service.h"

#include "platform/files.h"
#include "platform/json_dates.h"
#include "platform/text.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

namespace {

constexpr std::size_t kMaxDeviceIdFileBytes = 4096;

}  // namespace

AnalyticsService::AnalyticsService(platform::Defaults& appDefaults, const platform::Paths& paths, AnalyticsSink& sink)
    : appDefaults_(appDefaults),
      sink_(sink),
      deviceIdFile_(paths.tovixHome() / "device-id"),
      sessionId_(platform::Uuid::random().text()) {}

bool AnalyticsService::isEnabled() const { return appDefaults_.boolValue(optInKey); }

void AnalyticsService::start() {
  sequence_.check();
  sequence_.check();
  if (started_) return;
  started_ = true;
  deviceId_ = loadOrCreateDeviceId();
}

std::string AnalyticsService::loadOrCreateDeviceId() const {
  std::error_code error;
  if (const auto text = platform::readFile(deviceIdFile_, kMaxDeviceIdFileBytes, error)) {
    const auto id = platform::trimWhitespaceAndNewlines(*text);
    if (!id.empty()) return std::string(id);
  }
  // A failed write costs only the next run's id; this run keeps the new one.
  auto id = platform::Uuid::random().text();
  platform::writeFileAtomically(deviceIdFile_, id, {.mode = 0600, .createPrivateFolder = true});
  return id;
}

AnalyticsProperties AnalyticsService::baseEventProperties() const {
  return {
      {"device", "macos_desktop"},
      {"device_id", deviceId_},
      {"analytics_schema_version", 2},
      {"analytics_environment", "production"},
  };
}

void AnalyticsService::track(AnalyticsEvent event, const AnalyticsProperties& properties) {
  sequence_.check();
  start();
  if (!isEnabled()) return;
  auto merged = baseEventProperties();
  if (properties.is_object()) merged.update(properties);
  sink_.capture(rawValue(event), merged);
}

std::string AnalyticsService::dayKey(platform::Date now) {
  // The day belongs to this device, so the id must be known first.
  start();
  return platform::formatIso8601(now).substr(0, 10) + "|" + deviceId_;
}

void AnalyticsService::trackDailyActiveIfNeeded(platform::Date now) {
  sequence_.check();
  const auto key = dayKey(now);
  if (appDefaults_.string(lastDailyActiveKey) == key) return;
  appDefaults_.set(lastDailyActiveKey, key);
  track(AnalyticsEvent::dailyActive);
}

void AnalyticsService::trackAgentEvent(const std::optional<std::string>& source,
                                       const std::optional<std::string>& hookEventName,
                                       const std::optional<std::string>& sessionId,
                                       const std::optional<std::string>& assistant,
                                       const std::optional<std::string>& assistantClientKind, platform::Date now) {
  sequence_.check();
  trackDailyActiveIfNeeded(now);

  const auto key = sessionId.value_or("unknown");
  if (const auto last = lastAgentEventBySession_.find(key);
      last != lastAgentEventBySession_.end() && now - last->second < agentEventInterval)
    return;
  lastAgentEventBySession_[key] = now;

  AnalyticsProperties properties = {
      {"source", source.value_or("unknown")},
      {"hook_event_name", hookEventName.value_or("unknown")},
  };
  if (assistant) properties["assistant"] = *assistant;
  if (assistantClientKind) properties["assistant_client_kind"] = *assistantClientKind;
  track(AnalyticsEvent::agentEvent, properties);
}

}  // namespace tovix::diagnostics
