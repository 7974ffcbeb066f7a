#include "diagnostics/app_health_snapshot.h"

#include <cstdio>

#include "platform/enum_names.h"

namespace tovix::diagnostics {

namespace {

using Phase = AppHealthPhase;
using Reason = AppHealthRefreshReason;
using Status = SystemAppOverviewStatus;

constexpr auto kPhaseLabels = platform::enumNames<Phase>({
    {Phase::unknown, "unknown"},
    {Phase::checking, "checking"},
    {Phase::succeeded, "succeeded"},
    {Phase::failed, "failed"},
    {Phase::timedOut, "timed_out"},
    {Phase::stale, "stale"},
});

constexpr auto kReasonValues = platform::enumNames<Reason>({
    {Reason::appLaunch, "appLaunch"},
    {Reason::appsTabOpened, "appsTabOpened"},
    {Reason::detailOpened, "detailOpened"},
    {Reason::installActionCompleted, "installActionCompleted"},
    {Reason::manual, "manual"},
});

// "2.0" for 2 seconds.
std::string oneDecimal(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// A run that ended without the probe's answer keeps the status the app had.
AppHealthSnapshot withoutAnswer(std::string appId, std::optional<Status> previousStatus, Phase phase, double duration,
                                Reason reason, platform::Date now, AppHealthSnapshot::Diagnostics diagnostics) {
  return {.appId = std::move(appId),
          .status = previousStatus.value_or(Status::ready),
          .phase = phase,
          .checkedAt = now,
          .duration = duration,
          .reason = reason,
          .diagnostics = std::move(diagnostics)};
}

}  // namespace

std::string_view label(AppHealthPhase phase) { return kPhaseLabels.name(phase); }

std::string_view rawValue(AppHealthRefreshReason reason) { return kReasonValues.name(reason); }

AppHealthSnapshot AppHealthSnapshot::probedSeed(std::string appId) {
  return {.appId = std::move(appId),
          .status = Status::ready,
          .phase = Phase::unknown,
          .diagnostics = {{"state", "not_checked"}}};
}

AppHealthSnapshot AppHealthSnapshot::staticResult(std::string appId, platform::Date now,
                                                  std::optional<AppHealthRefreshReason> reason) {
  return {.appId = std::move(appId),
          .status = Status::connected,
          .phase = Phase::succeeded,
          .checkedAt = now,
          .duration = 0.0,
          .reason = reason,
          .diagnostics = {{"probe", "static"}}};
}

AppHealthSnapshot AppHealthSnapshot::inFlight(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                              AppHealthRefreshReason reason) {
  return {.appId = std::move(appId),
          .status = previousStatus.value_or(Status::ready),
          .phase = Phase::checking,
          .reason = reason,
          .diagnostics = {{"state", "probe_in_flight"}}};
}

AppHealthSnapshot AppHealthSnapshot::timedOut(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                              double timeout, AppHealthRefreshReason reason, platform::Date now) {
  return withoutAnswer(std::move(appId), previousStatus, Phase::timedOut, timeout, reason, now,
                       {{"timeout_seconds", oneDecimal(timeout)}});
}

AppHealthSnapshot AppHealthSnapshot::failed(std::string appId, std::optional<SystemAppOverviewStatus> previousStatus,
                                            double duration, AppHealthRefreshReason reason, platform::Date now) {
  return withoutAnswer(std::move(appId), previousStatus, Phase::failed, duration, reason, now,
                       {{"state", "probe_failed"}});
}

}  // namespace tovix::diagnostics
