#pragma once

#include <string>
#include <vector>

#include "diagnostics/analytics_sink.h"

namespace tovix::diagnostics::testing {

// Keeps every captured event, in order, for tests to look at.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  struct Capture {
    std::string event;
    AnalyticsProperties properties;
  };

  void capture(std::string_view event, const AnalyticsProperties& properties) override;
  void captureException(const AnalyticsProperties& properties) override { exceptions.push_back(properties); }
  void flush() override { ++flushCount; }

  std::vector<std::string> eventNames() const;

  std::vector<Capture> captures;
  std::vector<AnalyticsProperties> exceptions;
  int flushCount = 0;
};

}  // namespace tovix::diagnostics::testing
