#pragma once

#include <string>
#include <string_view>

#include "diagnostics/analytics_properties.h"

namespace tovix::diagnostics {

// Where analytics leaves the application: the analytics client. Until set up,
// and while opted out, it sends nothing.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;

  // Configures the client once. `anonymousId` is the distinct id while no
  // user is identified, and again after reset().
  virtual void setUp(const std::string& anonymousId) = 0;
  virtual void capture(std::string_view event, const AnalyticsProperties& properties) = 0;
  // A handled error, sent as an exception report with these properties.
  virtual void captureException(const AnalyticsProperties& properties) = 0;
  // Properties sent with every later capture, written over those registered
  // before.
  virtual void registerProperties(const AnalyticsProperties& properties) = 0;
  // From now on events belong to `distinctId`, a person with these properties.
  virtual void identify(const std::string& distinctId, const AnalyticsProperties& personProperties) = 0;
  // Forgets the identified person and the registered properties.
  virtual void reset() = 0;
  virtual std::string distinctId() const = 0;
  // Sends what is queued now rather than later.
  virtual void flush() = 0;
  virtual void optIn() = 0;
  virtual void optOut() = 0;
};

}  // namespace tovix::diagnostics
