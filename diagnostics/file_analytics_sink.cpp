#include "diagnostics/file_analytics_sink.h"

#include "diagnostics/diagnostic_files.h"
#include "platform/json_dates.h"
#include "platform/json_text.h"

namespace tovix::diagnostics {

std::filesystem::path FileAnalyticsSink::defaultFile(const platform::Paths& paths) {
  return paths.appDataFolder() / "analytics-events.jsonl";
}

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, const platform::Clock& clock, std::uintmax_t maxBytes)
    : file_(std::move(file)), clock_(clock), maxBytes_(maxBytes) {}

void FileAnalyticsSink::setUp(const std::string& anonymousId) {
  sequence_.check();
  if (setUp_) return;
  setUp_ = true;
  anonymousId_ = anonymousId;
  distinctId_ = anonymousId;
}

AnalyticsProperties FileAnalyticsSink::withRegistered(const AnalyticsProperties& properties) const {
  auto merged = registered_;
  if (properties.is_object()) merged.update(properties);
  return merged;
}

void FileAnalyticsSink::capture(std::string_view event, const AnalyticsProperties& properties) {
  sequence_.check();
  if (!sends()) return;
  append({{"type", "event"}, {"event", event}, {"properties", withRegistered(properties)}});
}

void FileAnalyticsSink::captureException(const AnalyticsProperties& properties) {
  sequence_.check();
  if (!sends()) return;
  append({{"type", "exception"}, {"properties", withRegistered(properties)}});
}

void FileAnalyticsSink::registerProperties(const AnalyticsProperties& properties) {
  sequence_.check();
  if (properties.is_object()) registered_.update(properties);
}

void FileAnalyticsSink::identify(const std::string& distinctId, const AnalyticsProperties& personProperties) {
  sequence_.check();
  distinctId_ = distinctId;
  if (!sends()) return;
  append({{"type", "identify"}, {"person_properties", personProperties}});
}

void FileAnalyticsSink::reset() {
  sequence_.check();
  registered_ = AnalyticsProperties::object();
  distinctId_ = anonymousId_;
}

void FileAnalyticsSink::append(AnalyticsProperties line) {
  line["distinct_id"] = distinctId_;
  line["time"] = platform::formatIso8601(clock_.now(), platform::Iso8601Precision::milliseconds);
  const auto text = platform::compactText(line) + "\n";
  if (diagnostic_files::wouldExceed(file_, text.size(), maxBytes_)) diagnostic_files::rotate(file_, 1);
  diagnostic_files::appendPrivately(file_, text);
}

}  // namespace tovix::diagnostics
