#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagnostics/analytics_device.h"
#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_scrubber.h"
#include "diagnostics/analytics_sink.h"
#include "diagnostics/bounded_key_set.h"
#include "diagnostics/keyed_throttle.h"
#include "diagnostics/mascot_analytics_identity.h"
#include "diagnostics/mascot_usage_rollup.h"
#include "diagnostics/mascot_visibility_window.h"
#include "diagnostics/operational_error.h"
#include "mascot/behavior/mascot_input_origin.h"
#include "mascot/behavior/mascot_requested_input.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/paths.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// The application's one entry point for product analytics: adds the
// properties every event carries and hands events to the sink, unless the
// user has turned analytics off ("analytics_enabled" in the application's
// defaults, which registers true for it). It also keeps its own signals: the
// usage heartbeat, the daily activity signals, agent events, the run's
// session, the mascot's visibility windows and usage rollups, and operational
// error reports.
//
// Properties that callers pass, and error messages, are scrubbed of home
// folders, tokens and link queries before they leave.
//
// Main thread only.
class AnalyticsService {
 public:
  static constexpr const char* optInKey = "analytics_enabled";
  static constexpr const char* lastSeenVersionKey = "analytics_last_seen_version";
  static constexpr const char* lastDailyActiveKey = "analytics.lastDailyActiveDay";
  static constexpr const char* lastDailyProductActiveKey = "analytics.lastDailyProductActiveDay";
  static constexpr const char* lastDailyHumanActiveKey = "analytics.lastDailyHumanActiveDay";
  // The signed-in user, written by the account service.
  static constexpr const char* userIdKey = "auth_user_id";
  static constexpr const char* userEmailKey = "auth_user_email";
  static constexpr const char* userNameKey = "auth_user_name";

  static constexpr double heartbeatInterval = 300;
  // A heartbeat counts at most this many seconds; the rest of a longer gap
  // is reported as discarded.
  static constexpr double heartbeatMaxElapsed = 600;
  // An agent session reports at most one agent event per this many seconds.
  static constexpr double agentEventInterval = 300;
  // The same error of the same operation is reported at most once per this
  // many seconds.
  static constexpr double operationalErrorInterval = 3600;
  // Longer error messages are cut to this many characters and "...".
  static constexpr std::size_t operationalErrorMessageLength = 240;

  struct Dependencies {
    platform::Defaults& appDefaults;
    // The anonymous device id lives in `paths.tovixHome()`/device-id; the
    // home folder is scrubbed from what callers send.
    const platform::Paths& paths;
    AnalyticsSink& sink;
    // Runs the heartbeat timer.
    platform::Executor& main;
    const platform::Clock& clock;
    AnalyticsDevice device = {};
    // Whether one of the application's own windows that takes the keyboard
    // (the dashboard, not a panel) is showing. None means never.
    std::function<bool()> hasVisibleDashboardWindow = {};
  };

  explicit AnalyticsService(Dependencies dependencies);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // This run's analytics session: a UUID made when the service is.
  const std::string& sessionId() const { return sessionId_; }
  // Empty until start().
  const std::string& deviceId() const { return deviceId_; }
  bool started() const { return started_; }
  bool isEnabled() const;

  // Reads the device id, creating it on the first run ever; with analytics
  // on, sets up the sink, applies the signed-in user, starts the heartbeat
  // and reports a changed version. Later calls do nothing; the senders call
  // it on demand.
  void start();

  // Sends `event` with the common properties, `properties` written over them,
  // then the day's first product or human activity signal the event makes.
  void track(AnalyticsEvent event, const AnalyticsProperties& properties = AnalyticsProperties::object());

  // Turning off sends "desktop_analytics_opted_out" first (when
  // `trackPreferenceChange`) and flushes it; turning on starts what start()
  // would and then sends "desktop_analytics_opted_in" (when
  // `trackPreferenceChange`).
  void setEnabled(bool enabled, bool trackPreferenceChange);

  // Events belong to the signed-in user from now on (with analytics on).
  void linkUser(const std::string& id, const std::optional<std::string>& email, const std::optional<std::string>& name);
  // Events are anonymous again.
  void unlinkUser();

  void setSelectedMascot(const std::optional<MascotAnalyticsIdentity>& mascot);

  // The mascot whose runtime is playing; every event names it. A change first
  // sends the heartbeat and the usage rollups under the previous mascot.
  void setVisibleMascot(const std::optional<MascotAnalyticsIdentity>& mascot);

  // The overlay shows the mascot `name` (ids not given are taken from the
  // playing mascot of that name): while the application is active, a
  // visibility window is open and reports the visible time every
  // MascotVisibilityWindow::flushInterval seconds. Another mascot closes the
  // old window first; a missing or blank name closes it and forgets the
  // visible mascot.
  void startMascotVisibility(const std::optional<std::string>& name, const std::optional<platform::Uuid>& id,
                             const std::optional<std::string>& listingId, const std::string& reason,
                             platform::Date now);
  // The overlay is gone: the window closes with a last report under `reason`.
  void stopMascotVisibility(const std::string& reason, platform::Date now);

  // What the mascot is asked to do, what it plays and what fails to play are
  // counted in a usage window and reported as rollups when a record arrives
  // MascotUsageRollup::windowLength seconds or more into the window, when the
  // playing mascot changes and at the run's end. Nothing is counted while
  // analytics is off or not started. A missing or empty source counts as
  // "unknown"; an action request without an action counts nothing.
  void recordBehaviorRequested(const std::optional<std::string>& source, const std::optional<std::string>& family,
                               platform::Date now);
  void recordActionRequested(const std::optional<std::string>& source, const std::optional<std::string>& action,
                             platform::Date now);
  void recordAnimationPlayed(const std::string& id, const std::string& label, bool isLoop, platform::Date now);
  // A failure whose input came from a resolution (`origin` with a resolution
  // id) is also reported on its own, once per resolution, target and reason.
  void recordAnimationFailed(const std::string& reason, const std::string& label, bool isLoop,
                             const std::optional<std::string>& animationId, const std::optional<std::string>& edgeId,
                             const std::optional<std::string>& nodeId,
                             const std::optional<mascot::MascotInputOrigin>& origin, platform::Date now);
  // Sends the usage window's rollups (with analytics on) and starts a new window.
  void flushMascotUsage(platform::Date now);

  // The mascot input channel published a resolved input. Only a "fallback"
  // or "unsupported" delivery is reported, once per request and outcome.
  void trackMascotPerformanceResolution(const std::string& resolutionId, const mascot::MascotRequestedInput& request,
                                        const std::string& requestedInput,
                                        const std::optional<std::string>& deliveredInput,
                                        const std::string& deliveryOutcome);

  // Sends the active time since the last heartbeat (at most
  // `heartbeatMaxElapsed`), unless the screen is locked or the display or
  // system asleep. The next heartbeat measures from `now` in every case.
  void trackUsageHeartbeat(platform::Date now);

  // The screen and power state; a missing flag keeps its value. Becoming
  // inactive sends the active time up to `now` and closes the visibility
  // window; becoming active again reopens it and checks the day's first
  // activity.
  void applySessionState(std::optional<bool> screenLocked, std::optional<bool> displayAsleep,
                         std::optional<bool> systemAsleep, const std::string& reason, platform::Date now);

  // Sends "desktop_daily_active" for the first call of each UTC day. The day
  // is marked even while analytics is off, so turning it on later the same
  // day sends nothing.
  void trackDailyActiveIfNeeded(platform::Date now);

  // The application terminates: closes the visibility window, sends the usage
  // rollups, the last heartbeat and "desktop_app_backgrounded" with the run's
  // length, then flushes.
  void trackSessionEnd(platform::Date now);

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
  struct LinkedUser {
    std::string id;
    std::optional<std::string> email;
    std::optional<std::string> name;
  };

  std::string loadOrCreateDeviceId() const;
  void configureAnalyticsClientIfNeeded();
  // Links the stored user, or registers the anonymous properties when none.
  void applyStoredUser();
  void startLaunchSignalsIfNeeded();
  std::optional<LinkedUser> loadStoredUser() const;
  void applyLinkedUser(const LinkedUser& user);
  // The user with e-mail address and name scrubbed; the id is sent as it is.
  LinkedUser scrubbed(LinkedUser user) const;
  void detectAppUpdate();
  void startUsageHeartbeatTimer();

  // Base or identity properties with the scrubbed `properties` over them.
  AnalyticsProperties eventProperties(const AnalyticsProperties& properties) const;
  AnalyticsProperties baseEventProperties() const;
  AnalyticsProperties identityEventProperties(const LinkedUser& user) const;
  AnalyticsProperties deviceProperties() const;
  AnalyticsProperties personProperties(const LinkedUser& user) const;
  // Trimmed and scrubbed; none for a blank name.
  std::optional<MascotAnalyticsIdentity> normalizedMascotIdentity(
      const std::optional<MascotAnalyticsIdentity>& mascot) const;
  // Whether a mascot record is counted; closes a window that is due first.
  bool beginMascotRecord(platform::Date now);
  void reportMascotVisibility(const AnalyticsProperties& window);

  // Captures without the opt-in check and without daily signals.
  void captureDirectly(AnalyticsEvent event, const AnalyticsProperties& properties);
  void trackDailyEngagementIfNeeded(AnalyticsEvent trigger, const AnalyticsProperties& properties, platform::Date now);
  // Stores `key` under `defaultsKey` and returns true, unless it is stored already.
  bool markDay(const char* defaultsKey, const std::string& key);
  // "yyyy-MM-dd" of `now` in UTC, "|", the linked user's id or the device id.
  std::string dayKey(platform::Date now);
  bool isActive() const { return !screenLocked_ && !displayAsleep_ && !systemAsleep_; }
  // The message as reports carry it: scrubbed, then cut.
  std::string operationalErrorMessage(const OperationalError& error) const;

  platform::Defaults& appDefaults_;
  AnalyticsSink& sink_;
  platform::Executor& main_;
  const platform::Clock& clock_;
  AnalyticsDevice device_;
  std::function<bool()> hasVisibleDashboardWindow_;
  std::filesystem::path deviceIdFile_;
  AnalyticsScrubber scrubber_;

  bool started_ = false;
  bool sdkConfigured_ = false;
  bool launchSignalsStarted_ = false;
  std::string deviceId_;
  std::optional<LinkedUser> linkedUser_;
  std::optional<MascotAnalyticsIdentity> selectedMascot_;
  KeyedThrottle lastOperationalErrorByKey_{operationalErrorInterval};

  std::string sessionId_;
  platform::Date sessionStart_;
  KeyedThrottle lastAgentEventBySession_{agentEventInterval};
  std::optional<platform::TimerHandle> usageHeartbeatTimer_;
  platform::Date lastUsageHeartbeatAt_;
  bool screenLocked_ = false;
  bool displayAsleep_ = false;
  bool systemAsleep_ = false;

  // The mascot whose runtime is playing, and since when.
  std::optional<MascotAnalyticsIdentity> playbackMascot_;
  std::optional<platform::Date> mascotActiveSince_;
  MascotUsageRollup mascotUsage_{sessionStart_};
  // Failures and resolutions reported on their own.
  BoundedKeySet recordedPlaybackKeys_;
  BoundedKeySet sentPerformanceResolutionKeys_;
  MascotVisibilityWindow mascotVisibility_;

  // Work posted to the main loop runs only while this lives.
  std::shared_ptr<AnalyticsService*> self_ = std::make_shared<AnalyticsService*>(this);
  platform::SequenceChecker sequence_{"AnalyticsService"};
};

}  // namespace tovix::diagnostics
