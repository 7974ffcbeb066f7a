#include "diagnostics/crash_diagnostics_service.h"

#include <cmath>

#include "diagnostics/secret_redaction.h"
#include "platform/json_dates.h"
#include "platform/uuid.h"

namespace tovix::diagnostics {
namespace {

std::string orUnknown(std::string value) { return value.empty() ? "unknown" : std::move(value); }

platform::DefaultsValue date(platform::Date value) { return platform::DefaultsDate{value}; }

}  // namespace

AnalyticsProperties CrashDiagnosticsService::PreviousRunSnapshot::analyticsProperties() const {
  auto properties = AnalyticsProperties::object();
  properties["previous_clean_exit"] = cleanExit.value_or(false);
  auto put = [&properties](const char* name, const std::optional<std::string>& value) {
    if (value) properties[name] = *value;
  };
  auto putDate = [&properties](const char* name, const std::optional<platform::Date>& value) {
    if (value) properties[name] = platform::formatIso8601(*value);
  };
  put("previous_run_id", runId);
  put("previous_session_id", sessionId);
  putDate("previous_started_at", startedAt);
  putDate("previous_last_seen_at", lastSeenAt);
  if (startedAt && lastSeenAt) {
    properties["seconds_between_start_and_last_seen"] =
        static_cast<std::int64_t>(std::trunc(std::max(0.0, *lastSeenAt - *startedAt)));
  }
  put("previous_app_version", appVersion);
  put("previous_build_number", buildNumber);
  return properties;
}

CrashDiagnosticsService::CrashDiagnosticsService(platform::Defaults& appDefaults, AnalyticsService& analytics,
                                                 platform::Executor& main, const platform::Clock& clock,
                                                 std::string appVersion, std::string buildNumber)
    : appDefaults_(appDefaults),
      analytics_(analytics),
      main_(main),
      clock_(clock),
      appVersion_(orUnknown(std::move(appVersion))),
      buildNumber_(orUnknown(std::move(buildNumber))) {}

CrashDiagnosticsService::~CrashDiagnosticsService() { heartbeatTimer_.cancel(); }

void CrashDiagnosticsService::startCurrentRun(const std::string& sessionId, platform::Date now) {
  sequence_.check();
  const auto previous = previousRunSnapshot();
  if (previous.runId && previous.cleanExit == false) {
    analytics_.track(AnalyticsEvent::uncleanPreviousExit, previous.analyticsProperties());
  }
  appDefaults_.set(key("run_id"), platform::Uuid::random().text());
  appDefaults_.set(key("session_id"), sessionId);
  appDefaults_.set(key("started_at"), date(now));
  appDefaults_.set(key("last_seen_at"), date(now));
  appDefaults_.set(key("clean_exit"), false);
  appDefaults_.set(key("app_version"), appVersion_);
  appDefaults_.set(key("build_number"), buildNumber_);
  startHeartbeat();
}

void CrashDiagnosticsService::markCleanExit(platform::Date now) {
  sequence_.check();
  appDefaults_.set(key("last_seen_at"), date(now));
  appDefaults_.set(key("ended_at"), date(now));
  appDefaults_.set(key("clean_exit"), true);
  heartbeatTimer_.cancel();
  ++heartbeatEpoch_;
}

CrashDiagnosticsService::PreviousRunSnapshot CrashDiagnosticsService::previousRunSnapshot() const {
  sequence_.check();
  PreviousRunSnapshot snapshot;
  snapshot.runId = appDefaults_.string(key("run_id"));
  snapshot.sessionId = appDefaults_.string(key("session_id"));
  snapshot.startedAt = appDefaults_.date(key("started_at"));
  snapshot.lastSeenAt = appDefaults_.date(key("last_seen_at"));
  if (const auto stored = appDefaults_.object(key("clean_exit"))) {
    if (const auto* flag = std::get_if<bool>(&stored->storage())) snapshot.cleanExit = *flag;
  }
  snapshot.appVersion = appDefaults_.string(key("app_version"));
  snapshot.buildNumber = appDefaults_.string(key("build_number"));
  return snapshot;
}

void CrashDiagnosticsService::startHeartbeat() {
  sequence_.check();
  main_.post([this, entry = lifetime_.entry(), epoch = heartbeatEpoch_] {
    if (!entry.enter() || epoch != heartbeatEpoch_ || isHeartbeatRunning()) return;
    heartbeatTimer_ = main_.repeat(heartbeatInterval, [this, entry] {
      if (entry.enter()) appDefaults_.set(key("last_seen_at"), date(clock_.now()));
    });
  });
}

bool CrashDiagnosticsService::isCrashTestEndpointEnabled() const {
  sequence_.check();
  return appDefaults_.boolValue(crashTestEndpointEnabledKey);
}

void CrashDiagnosticsService::triggerAnalyticsTestCrash(const std::string& trigger) {
  sequence_.check();
  analytics_.track(AnalyticsEvent::analyticsCrashTestRequested,
                   {{"session_id", analytics_.sessionId()}, {"trigger", redactSecrets(trigger)}});
  if (analytics_.started() && analytics_.isEnabled()) analytics_.flush();
}

}  // namespace tovix::diagnostics
