#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace tovix::diagnostics {

// The properties of one event: a JSON object of strings, numbers, Booleans
// and maps of those.
using AnalyticsProperties = nlohmann::json;

// Where analytics events leave the application: the analytics client.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void capture(std::string_view event, const AnalyticsProperties& properties) = 0;
  // Sends what is queued now rather than later.
  virtual void flush() = 0;
};

}  // namespace tovix::diagnostics
