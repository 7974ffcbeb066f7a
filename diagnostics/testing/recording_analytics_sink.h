#pragma once

#include <string>
#include <vector>

#include "diagnostics/analytics_sink.h"

namespace tovix::diagnostics::testing {

// Keeps everything the service hands the client, in order, for tests to look
// at. Captures are kept whether or not the sink is set up or opted out, so
// tests see what the service decided to send.
class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  struct Capture {
    std::string event;
    AnalyticsProperties properties;
  };
  struct Identify {
    std::string distinctId;
    AnalyticsProperties personProperties;
  };

  void setUp(const std::string& anonymousId) override;
  void capture(std::string_view event, const AnalyticsProperties& properties) override;
  void captureException(const AnalyticsProperties& properties) override { exceptions.push_back(properties); }
  void registerProperties(const AnalyticsProperties& properties) override;
  void identify(const std::string& distinctId, const AnalyticsProperties& personProperties) override;
  void reset() override;
  std::string distinctId() const override { return distinctId_; }
  void flush() override;
  void optIn() override { calls.push_back("optIn"); }
  void optOut() override { calls.push_back("optOut"); }

  std::vector<std::string> eventNames() const;
  // The captures of one event.
  std::vector<AnalyticsProperties> propertiesOf(std::string_view event) const;

  std::vector<Capture> captures;
  std::vector<AnalyticsProperties> exceptions;
  std::vector<Identify> identifies;
  // What is registered now.
  AnalyticsProperties registered = AnalyticsProperties::object();
  // "setUp", "reset", "flush", "optIn", "optOut" and "capture <event>" in the
  // order they came.
  std::vector<std::string> calls;
  int setUpCount = 0;
  int flushCount = 0;

 private:
  std::string anonymousId_;
  std::string distinctId_;
};

}  // namespace tovix::diagnostics::testing
