#include "diagnostics/log_analytics_sink.h"

#include <string>

#include "platform/json_text.h"
#include "platform/log.h"

namespace tovix::diagnostics {

void LogAnalyticsSink::capture(std::string_view event, const AnalyticsProperties& properties) {
  platform::logLine("Analytics", std::string(event) + " " + platform::compactText(properties));
}

void LogAnalyticsSink::captureException(const AnalyticsProperties& properties) {
  platform::logLine("Analytics", "exception " + platform::compactText(properties));
}

}  // namespace tovix::diagnostics
