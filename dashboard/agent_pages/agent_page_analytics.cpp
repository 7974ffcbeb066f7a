#include "dashboard/agent_pages/agent_page_analytics.h"

#include "dashboard/connect_rows/agent_connection_analytics.h"

namespace tovix::agents {

void trackAgentPageAction(diagnostics::AnalyticsService& analytics, const std::string& appId,
                          const std::string& connectionType, const std::string& action, const std::string& result,
                          diagnostics::AnalyticsProperties extra) {
  using dashboard::AgentConnectionAnalytics;
  analytics.track(diagnostics::AnalyticsEvent::appConnectionAction,
                  AgentConnectionAnalytics::properties(appId, connectionType, action, result,
                                                       AgentConnectionAnalytics::kAgentPage, std::move(extra)));
}

}  // namespace tovix::agents
