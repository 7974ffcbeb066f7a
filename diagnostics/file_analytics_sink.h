#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "diagnostics/analytics_sink.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/sequence_checker.h"

namespace tovix::diagnostics {

// The analytics client of this platform: nothing goes to the network. Each
// event, exception and identify it would send is appended as one JSON line to
// a private file (created 0600, in a 0700 folder):
//   {"distinct_id":..., "event":..., "properties":{...}, "time":"<ISO 8601>", "type":"event"}
// "type" is "event", "exception" or "identify"; an identify line carries
// "person_properties" instead of "event" and "properties".
//
// When a line would take the file past its cap, the file becomes "<name>.1"
// (replacing the one before) and a new file starts, so at most twice the cap
// is kept. Lines are written at once, so flush() has nothing to do. Write
// failures are not reported, as no caller could act on them.
//
// Main thread only.
class FileAnalyticsSink final : public AnalyticsSink {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 4 * 1024 * 1024;

  // The file "analytics-events.jsonl" in the program's data folder.
  static std::filesystem::path defaultFile(const platform::Paths& paths);

  FileAnalyticsSink(std::filesystem::path file, const platform::Clock& clock,
                    std::uintmax_t maxBytes = kDefaultMaxBytes);

  void setUp(const std::string& anonymousId) override;
  void capture(std::string_view event, const AnalyticsProperties& properties) override;
  void captureException(const AnalyticsProperties& properties) override;
  void registerProperties(const AnalyticsProperties& properties) override;
  void identify(const std::string& distinctId, const AnalyticsProperties& personProperties) override;
  void reset() override;
  std::string distinctId() const override { return distinctId_; }
  void flush() override {}
  void optIn() override { optedOut_ = false; }
  void optOut() override { optedOut_ = true; }

 private:
  bool sends() const { return setUp_ && !optedOut_; }
  // The registered properties with `properties` written over them.
  AnalyticsProperties withRegistered(const AnalyticsProperties& properties) const;
  void append(AnalyticsProperties line);

  std::filesystem::path file_;
  const platform::Clock& clock_;
  std::uintmax_t maxBytes_;
  bool setUp_ = false;
  bool optedOut_ = false;
  std::string anonymousId_;
  std::string distinctId_;
  AnalyticsProperties registered_ = AnalyticsProperties::object();
  platform::SequenceChecker sequence_{"FileAnalyticsSink"};
};

}  // namespace tovix::diagnostics
