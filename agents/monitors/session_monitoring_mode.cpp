#include "agents/monitors/session_monitoring_mode.h"

#include "platform/enum_names.h"
#include "platform/log.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

using M = SessionMonitoringMode;

constexpr auto kNames = platform::enumNames<M>({{M::legacy, "legacy"}, {M::events, "events"}, {M::shadow, "shadow"}});

}  // namespace

std::string_view rawValue(SessionMonitoringMode mode) { return kNames.name(mode); }

std::optional<SessionMonitoringMode> sessionMonitoringModeFromRawValue(std::string_view text) {
  return kNames.parse(text);
}

SessionMonitoringMode resolveSessionMonitoringMode(const std::map<std::string, std::string>& environment,
                                                   const platform::Defaults& defaults,
                                                   SessionMonitoringMode compiledDefault) {
  std::optional<std::string> candidate;
  if (const auto found = environment.find("TOVIX_SESSION_MONITOR_MODE"); found != environment.end())
    candidate = found->second;
  else
    candidate = defaults.string("session_monitor_mode");
  if (!candidate || candidate->empty()) return compiledDefault;
  if (const auto mode = sessionMonitoringModeFromRawValue(platform::lowercasedForMatching(*candidate))) return *mode;
  platform::logLine("SessionMonitoring", "unknown monitoring mode '" + *candidate + "', using " +
                                             std::string(rawValue(compiledDefault)));
  return compiledDefault;
}

}  // namespace tovix::agents
