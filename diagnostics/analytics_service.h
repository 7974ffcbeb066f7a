#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_scrubber.h"
#include "diagnostics/analytics_sink.h"
#include "diagnostics/keyed_throttle.h"
#include "diagnostics/operational_error.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/paths.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// The application's one entry point for product analytics: adds the
// properties every event carries and hands events to the sink, unless the
// user has turned analytics off ("analytics_enabled" in the application's
// defaults, which registers true for it).
//
// Main thread only.
class AnalyticsService {
 public:
  static constexpr const char* optInKey = "analytics_enabled";
  static constexpr const char* lastDailyActiveKey = "analytics.lastDailyActiveDay";
  // An agent session reports at most one agent event per this many seconds.
  static constexpr double agentEventInterval = 300;
  // The same error of the same operation is reported at most once per this
  // many seconds.
  static constexpr double operationalErrorInterval = 3600;
  // Longer error messages are cut to this many characters and "...".
  static constexpr std::size_t operationalErrorMessageLength = 240;

  // The anonymous device id lives in `paths.tovixHome()`/device-id.
  AnalyticsService(platform::Defaults& appDefaults, const platform::Paths& paths, AnalyticsSink& sink);
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // This run's analytics session: a UUID made when the service is.
  const std::string& sessionId() const { return sessionId_; }
  // Empty until start().
  const std::string& deviceId() const { return deviceId_; }
  bool started() const { return started_; }
  bool isEnabled() const;

  // Reads the device id, creating it on the first run ever. Later calls do
  // nothing; the senders call it on demand.
  void start();

  // Sends `event` with the common properties, `properties` written over them.
  void track(AnalyticsEvent event, const AnalyticsProperties& properties = AnalyticsProperties::object());

  // Sends "desktop_daily_active" for the first call of each UTC day. The day
  // is marked even while analytics is off, so turning it on later the same
  // day sends nothing.
  void trackDailyActiveIfNeeded(platform::Date now);

  // One hook event of a coding agent: marks the day as active, then sends at
  // most one agent event per agent session (events without one share the
  // session "unknown") every `agentEventInterval` seconds. The agent's
  // session id itself is not sent.
  void trackAgentEvent(const std::optional<std::string>& source, const std::optional<std::string>& hookEventName,
                       const std::optional<std::string>& sessionId, const std::optional<std::string>& assistant,
                       const std::optional<std::string>& assistantClientKind, platform::Date now);

  // Reports a failure that was handled, as an exception and as
  // "desktop_operational_error", at most once per `operationalErrorInterval`
  // for the same operation, "ide_command" property, error type and message.
  // The message is sent scrubbed (home folders, tokens, links' queries) and
  // cut; the report's own keys ("operation", "error_type", "error_message",
  // "handled", "source") win over the caller's.
  void captureOperationalError(const OperationalError& error, const std::string& operation,
                               const AnalyticsProperties& properties, platform::Date now);

  // Lets the sink send what it has queued at once.
  void flush() { sink_.flush(); }

 private:
  std::string loadOrCreateDeviceId() const;
  AnalyticsProperties baseEventProperties() const;
  // "yyyy-MM-dd" of `now` in UTC, "|", the device id.
  std::string dayKey(platform::Date now);
  // The message as reports carry it: scrubbed, then cut.
  std::string operationalErrorMessage(const OperationalError& error) const;

  platform::Defaults& appDefaults_;
  AnalyticsSink& sink_;
  std::filesystem::path deviceIdFile_;
  bool started_ = false;
  std::string deviceId_;
  std::string sessionId_;
  AnalyticsScrubber scrubber_;
  KeyedThrottle lastAgentEventBySession_{agentEventInterval};
  KeyedThrottle lastOperationalErrorByKey_{operationalErrorInterval};
  platform::SequenceChecker sequence_{"AnalyticsService"};
};

}  // namespace tovix::diagnostics
