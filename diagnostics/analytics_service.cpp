#include "diagnostics/analytics_service.h"

#include "platform/files.h"
#include "platform/json_dates.h"
#include "platform/text.h"
#include "platform/user_characters.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {

namespace {

constexpr std::size_t kMaxDeviceIdFileBytes = 4096;

}  // namespace

AnalyticsService::AnalyticsService(platform::Defaults& appDefaults, const platform::Paths& paths, AnalyticsSink& sink)
    : appDefaults_(appDefaults),
      sink_(sink),
      deviceIdFile_(paths.tovixHome() / "device-id"),
      sessionId_(platform::Uuid::random().text()),
      scrubber_(paths.home()) {}

bool AnalyticsService::isEnabled() const { return appDefaults_.boolValue(optInKey); }

void AnalyticsService::start() {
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
  sink_.capture(rawValue(event), scrubber_.properties(merged));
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

  if (!lastAgentEventBySession_.admit(sessionId.value_or("unknown"), now)) return;

  AnalyticsProperties properties = {
      {"source", source.value_or("unknown")},
      {"hook_event_name", hookEventName.value_or("unknown")},
  };
  if (assistant) properties["assistant"] = *assistant;
  if (assistantClientKind) properties["assistant_client_kind"] = *assistantClientKind;
  track(AnalyticsEvent::agentEvent, properties);
}

std::string AnalyticsService::operationalErrorMessage(const OperationalError& error) const {
  auto message = scrubber_.text(error.message);
  if (platform::characterCount(message) <= operationalErrorMessageLength) return message;
  return platform::firstCharacters(message, operationalErrorMessageLength) + "...";
}

void AnalyticsService::captureOperationalError(const OperationalError& error, const std::string& operation,
                                               const AnalyticsProperties& properties, platform::Date now) {
  sequence_.check();
  start();
  if (!isEnabled()) return;
  const auto message = operationalErrorMessage(error);
  const auto key =
      operation + "|" + stringProperty(properties, "ide_command").value_or("") + "|" + error.type + "|" + message;
  if (!lastOperationalErrorByKey_.admit(key, now)) return;

  auto merged = baseEventProperties();
  if (properties.is_object()) merged.update(properties);
  merged.update({{"operation", operation},
                 {"error_type", error.type},
                 {"error_message", message},
                 {"handled", true},
                 {"source", "desktop"}});
  const auto scrubbed = scrubber_.properties(merged);
  sink_.captureException(scrubbed);
  sink_.capture(rawValue(AnalyticsEvent::operationalError), scrubbed);
}

}  // namespace tovix::diagnostics
