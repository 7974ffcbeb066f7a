#include "diagnostics/testing/recording_analytics_sink.h"

namespace tovix::diagnostics::testing {

void RecordingAnalyticsSink::capture(std::string_view event, const AnalyticsProperties& properties) {
  captures.push_back({std::string(event), properties});
}

std::vector<std::string> RecordingAnalyticsSink::eventNames() const {
  std::vector<std::string> names;
  for (const auto& capture : captures) names.push_back(capture.event);
  return names;
}

}  // namespace tovix::diagnostics::testing
