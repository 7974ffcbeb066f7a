#include "diagnostics/analytics_event.h"

namespace tovix::diagnostics {

std::string_view rawValue(AnalyticsEvent event) {
  switch (event) {
    case AnalyticsEvent::analyticsCrashTestRequested:
      return "desktop_analytics_crash_test_requested";
    case AnalyticsEvent::dailyActive:
      return "desktop_daily_active";
    case AnalyticsEvent::agentEvent:
      return "desktop_agent_event";
    case AnalyticsEvent::uncleanPreviousExit:
      return "desktop_unclean_previous_exit";
  }
  return {};
}

}  // namespace tovix::diagnostics
