#pragma once

#include <string_view>

namespace tovix::diagnostics {

// The product analytics events the application sends. An event is known to
// the analytics client by its raw value.
enum class AnalyticsEvent {
  analyticsCrashTestRequested,
  dailyActive,
  agentEvent,
  uncleanPreviousExit,
};

std::string_view rawValue(AnalyticsEvent event);

}  // namespace tovix::diagnostics
