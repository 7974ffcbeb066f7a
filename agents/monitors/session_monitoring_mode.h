#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/defaults.h"

namespace tovix::agents {

// How the session monitors follow the agents' files: polling (legacy),
// file-change events, or both with only the polling delivering (shadow).
enum class SessionMonitoringMode { legacy, events, shadow };

std::string_view rawValue(SessionMonitoringMode mode);
// Exact, case-sensitive.
std::optional<SessionMonitoringMode> sessionMonitoringModeFromRawValue(std::string_view text);

// The mode from TOVIX_SESSION_MONITOR_MODE when the environment has it (even
// empty), else from the "session_monitor_mode" default; compared in lower
// case. Empty or missing text gives `compiledDefault`, unknown text too, with
// a log line.
SessionMonitoringMode resolveSessionMonitoringMode(const std::map<std::string, std::string>& environment,
                                                   const platform::Defaults& defaults,
                                                   SessionMonitoringMode compiledDefault);

}  // namespace tovix::agents
