#include "agents/monitors/session_monitoring_mode.h"

#include "platform/log.h"
#include "platform/text.h"

namespace tovix::agents {

const char* rawValue(SessionMonitoringMode mode) {
  switch (mode) {
    case SessionMonitoringMode::legacy: return "legacy";
    case SessionMonitoringMode::events: return "events";
    case SessionMonitoringMode::shadow: return "shadow";
  }
  return "events";
}

std::optional<SessionMonitoringMode> sessionMonitoringModeFromRawValue(std::string_view text) {
  for (auto mode : {SessionMonitoringMode::legacy, SessionMonitoringMode::events, SessionMonitoringMode::shadow})
    if (text == rawValue(mode)) return mode;
  return std::nullopt;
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
                                             rawValue(compiledDefault));
  return compiledDefault;
}

}  // namespace tovix::agents
