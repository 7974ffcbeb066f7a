#pragma once

#include <string>

#include "diagnostics/analytics_properties.h"

namespace tovix::dashboard {

// The properties of "desktop_app_connection_action", shared by every control
// that installs, repairs or removes a way of reaching an agent.
struct AgentConnectionAnalytics {
  static constexpr const char* kAgentPage = "agent_page";
  static constexpr const char* kConnectFlow = "connect_flow";

  // `extra` merged with "app_id", "connection_type", "action", "result" and
  // "source"; the named keys win over extra ones of the same name.
  static diagnostics::AnalyticsProperties properties(const std::string& appId, const std::string& connectionType,
                                                     const std::string& action, const std::string& result,
                                                     const std::string& source,
                                                     diagnostics::AnalyticsProperties extra = {});
};

}  // namespace tovix::dashboard
