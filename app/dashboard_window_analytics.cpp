#include "app/dashboard_window_analytics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovix::app {

diagnostics::AnalyticsProperties DashboardWindowAnalytics::willTerminate(AppTerminationSource source) {
  return {{"action", "app_will_terminate"}, {"source", std::string(rawValue(source))}};
}

diagnostics::AnalyticsProperties DashboardWindowAnalytics::closed(std::optional<platform::Date> openedAt,
                                                                  platform::Date now, const std::string& place) {
  diagnostics::AnalyticsProperties properties{{"action", "closed"}, {"place", place}};
  if (openedAt) properties["seconds_open"] = static_cast<std::int64_t>(std::max(0.0, std::trunc(now - *openedAt)));
  return properties;
}

}  // namespace tovix::app
