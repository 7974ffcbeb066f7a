#pragma once

#include <string_view>

#include "diagnostics/analytics_properties.h"

namespace tovix::diagnostics {

// Where analytics events leave the application: the analytics client.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void capture(std::string_view event, const AnalyticsProperties& properties) = 0;
  // A handled error, sent as an exception report with these properties.
  virtual void captureException(const AnalyticsProperties& properties) = 0;
  // Sends what is queued now rather than later.
  virtual void flush() = 0;
};

}  // namespace tovix::diagnostics
