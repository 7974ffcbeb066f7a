#include "diagnostics/testing/recording_analytics_sink.h"

namespace tovix::diagnostics::testing {

void RecordingAnalyticsSink::setUp(const std::string& anonymousId) {
  ++setUpCount;
  calls.push_back("setUp");
  anonymousId_ = anonymousId;
  distinctId_ = anonymousId;
}

void RecordingAnalyticsSink::capture(std::string_view event, const AnalyticsProperties& properties) {
  calls.push_back("capture " + std::string(event));
  captures.push_back({std::string(event), properties});
}

void RecordingAnalyticsSink::registerProperties(const AnalyticsProperties& properties) {
  registered.update(properties);
}

void RecordingAnalyticsSink::identify(const std::string& distinctId, const AnalyticsProperties& personProperties) {
  identifies.push_back({distinctId, personProperties});
  distinctId_ = distinctId;
}

void RecordingAnalyticsSink::reset() {
  calls.push_back("reset");
  registered = AnalyticsProperties::object();
  distinctId_ = anonymousId_;
}

void RecordingAnalyticsSink::flush() {
  ++flushCount;
  calls.push_back("flush");
}

std::vector<std::string> RecordingAnalyticsSink::eventNames() const {
  std::vector<std::string> names;
  for (const auto& capture : captures) names.push_back(capture.event);
  return names;
}

std::vector<AnalyticsProperties> RecordingAnalyticsSink::propertiesOf(std::string_view event) const {
  std::vector<AnalyticsProperties> matching;
  for (const auto& capture : captures) {
    if (capture.event == event) matching.push_back(capture.properties);
  }
  return matching;
}

}  // namespace tovix::diagnostics::testing
