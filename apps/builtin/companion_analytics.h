#pragma once

#include <functional>

#include "diagnostics/analytics_event.h"
#include "diagnostics/analytics_properties.h"

namespace tovix::apps {

// Sends one product event; the application passes AnalyticsService::track.
using AnalyticsTrack = std::function<void(diagnostics::AnalyticsEvent, const diagnostics::AnalyticsProperties&)>;

}  // namespace tovix::apps
