#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/analytics_properties.h"
#include "diagnostics/system_app_overview_status.h"
#include "platform/clock.h"

namespace tovix::diagnostics {

// How a snapshot came about.
enum class AppHealthPhase { unknown, checking, succeeded, failed, timedOut, stale };

// "unknown", "checking", "succeeded", "failed", "timed_out", "stale".
std::string_view label(AppHealthPhase phase);

// Why a refresh ran.
enum class AppHealthRefreshReason { appLaunch, appsTabOpened, detailOpened, installActionCompleted, manual };

// The case name: "appLaunch", "appsTabOpened", ...
std::string_view rawValue(AppHealthRefreshReason reason);

// The latest connection health of one built-in app. The probes build their
// own; the builders below make the ones the snapshot store stands in with.
struct AppHealthSnapshot {
  using Diagnostics = std::map<std::string, std::string>;

  std::string appId;
  SystemAppOverviewStatus status = SystemAppOverviewStatus::ready;
  AppHealthPhase phase = AppHealthPhase::unknown;
  // Absent for an app's seed and while a probe runs.
  std::optional<platform::Date> checkedAt;
  // Seconds; absent for an app's seed and while a probe runs.
  std::optional<double> duration;
  // Absent for seeds.
  std::optional<AppHealthRefreshReason> reason;
  // Facts of the check under snake-case keys.
  Diagnostics diagnostics;

  bool operator==(const AppHealthSnapshot&) const = default;

  // An app with a probe that has not been checked yet.
  static AppHealthSnapshot probedSeed(std::string appId);
  // An app without a probe: always connected. `reason` is absent for a seed.
  static AppHealthSnapshot staticResult(std::string appId, platform::Date now,
                                        std::optional<AppHealthRefreshReason> reason);
  // While a probe runs the app keeps the status it had, ready when none.
  static AppHealthSnapshot inFlight(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                    AppHealthRefreshReason reason);
  // Stands for a probe that did not answer within `timeout` seconds.
  static AppHealthSnapshot timedOut(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                    double timeout, AppHealthRefreshReason reason, platform::Date now);
  // Stands for a probe that threw after `duration` seconds.
  static AppHealthSnapshot failed(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                  double duration, AppHealthRefreshReason reason, platform::Date now);
};

}  // namespace tovix::diagnostics
