#include "dashboard/connect_rows/agent_connection_analytics.h"

namespace tovix::dashboard {

diagnostics::AnalyticsProperties AgentConnectionAnalytics::properties(const std::string& appId,
                                                                      const std::string& connectionType,
                                                                      const std::string& action,
                                                                      const std::string& result,
                                                                      const std::string& source,
                                                                      diagnostics::AnalyticsProperties extra) {
  if (!extra.is_object()) extra = diagnostics::AnalyticsProperties::object();
  extra["app_id"] = appId;
  extra["connection_type"] = connectionType;
  extra["action"] = action;
  extra["result"] = result;
  extra["source"] = source;
  return extra;
}

}  // namespace tovix::dashboard
