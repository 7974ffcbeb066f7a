#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "diagnostics/analytics_service.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// Keeps a record of the current run in the application's defaults (a 0600
// file), so that the next launch can tell whether this one ended cleanly: the
// start reports an unclean previous end once and writes the new run, a
// 30-second heartbeat keeps "last_seen_at" fresh, and the termination handler
// marks the run clean. Also holds the switch of the local server's crash-test
// route and the analytics test it triggers.
//
// Main thread only.
class CrashDiagnosticsService {
 public:
  // Every key of the run record begins with it: "crash_diagnostics.run_id"...
  static constexpr const char* prefix = "crash_diagnostics.";
  // A Boolean in the application's defaults. Nothing in the application
  // writes it; it can only be switched on from outside.
  static constexpr const char* crashTestEndpointEnabledKey = "crash_test_endpoint_enabled";
  static constexpr double heartbeatInterval = 30;

  // What the previous run left; a field is absent when its key is, or holds
  // a value of another kind.
  struct PreviousRunSnapshot {
    std::optional<std::string> runId;
    std::optional<std::string> sessionId;
    std::optional<platform::Date> startedAt;
    std::optional<platform::Date> lastSeenAt;
    std::optional<bool> cleanExit;
    std::optional<std::string> appVersion;
    std::optional<std::string> buildNumber;

    // "previous_clean_exit" always; the ids, the dates (ISO 8601, UTC, whole
    // seconds), the version and build when present; and the whole seconds
    // from start to last seen (0 when negative) when both dates are.
    AnalyticsProperties analyticsProperties() const;
  };

  // `appVersion` and `buildNumber` are recorded with each run ("unknown" when
  // empty); `main` runs the heartbeat, which reads `clock`.
  CrashDiagnosticsService(platform::Defaults& appDefaults, AnalyticsService& analytics, platform::Executor& main,
                          const platform::Clock& clock, std::string appVersion, std::string buildNumber);
  ~CrashDiagnosticsService();
  CrashDiagnosticsService(const CrashDiagnosticsService&) = delete;
  CrashDiagnosticsService& operator=(const CrashDiagnosticsService&) = delete;

  // Once per launch, after analytics has started: sends
  // "desktop_unclean_previous_exit" when the previous run has an id and a
  // stored "clean_exit" of false, then records the new run (a fresh run id,
  // `sessionId`, started and last seen `now`, not clean) and starts the
  // heartbeat. "ended_at" is left as it was.
  void startCurrentRun(const std::string& sessionId, platform::Date now);
  // From the termination handler: last seen and ended `now`, clean; stops the
  // heartbeat.
  void markCleanExit(platform::Date now);
  PreviousRunSnapshot previousRunSnapshot() const;
  // Starts the heartbeat in a later turn of the main loop, unless one runs.
  void startHeartbeat();
  bool isHeartbeatRunning() const { return !heartbeatTimer_.isCancelled(); }

  // False while the switch is absent.
  bool isCrashTestEndpointEnabled() const;

  // Sends "desktop_analytics_crash_test_requested" naming what asked for it
  // (`trigger`) and, when analytics is running, flushes it at once so it
  // leaves before anything else happens. There is no error tracker to
  // exercise beyond that: the process goes on.
  void triggerAnalyticsTestCrash(const std::string& trigger);

 private:
  std::string key(const char* name) const { return std::string(prefix) + name; }

  platform::Defaults& appDefaults_;
  AnalyticsService& analytics_;
  platform::Executor& main_;
  const platform::Clock& clock_;
  std::string appVersion_;
  std::string buildNumber_;
  platform::TimerHandle heartbeatTimer_;
  // Moves on at every clean exit, so a heartbeat set up before it never starts.
  std::uint64_t heartbeatEpoch_ = 0;
  // Entered by the heartbeat's jobs: they do nothing once the service is gone.
  platform::LifetimeGuard lifetime_;
  platform::SequenceChecker sequence_{"CrashDiagnosticsService"};
};

}  // namespace tovix::diagnostics
