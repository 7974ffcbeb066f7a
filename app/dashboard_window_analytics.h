#pragma once

#include <optional>
#include <string>

#include "app/app_termination_source.h"
#include "diagnostics/analytics_properties.h"
#include "platform/clock.h"

namespace tovix::app {

// The properties of "desktop_dashboard_window_event".
class DashboardWindowAnalytics {
 public:
  DashboardWindowAnalytics() = delete;

  static diagnostics::AnalyticsProperties willTerminate(AppTerminationSource source);
  // "seconds_open" is the whole seconds the window was open, left out when
  // the opening time is unknown.
  static diagnostics::AnalyticsProperties closed(std::optional<platform::Date> openedAt, platform::Date now,
                                                 const std::string& place);
};

}  // namespace tovix::app
