#pragma once

#include "diagnostics/analytics_sink.h"

namespace tovix::diagnostics {

// Writes each event as one component log line,
// "[Analytics] <event> <properties as compact JSON>". Nothing is queued, so
// there is nothing to flush.
class LogAnalyticsSink final : public AnalyticsSink {
 public:
  void capture(std::string_view event, const AnalyticsProperties& properties) override;
  void captureException(const AnalyticsProperties& properties) override;
  void flush() override {}
};

}  // namespace tovix::diagnostics
