#pragma once

#include <string>

#include "diagnostics/analytics_service.h"

namespace tovix::agents {

// Sends "desktop_app_connection_action" for an action taken on an agent's
// page, with `extra` beside the action's own properties.
void trackAgentPageAction(diagnostics::AnalyticsService& analytics, const std::string& appId,
                          const std::string& connectionType, const std::string& action, const std::string& result,
                          diagnostics::AnalyticsProperties extra = diagnostics::AnalyticsProperties::object());

}  // namespace tovix::agents
