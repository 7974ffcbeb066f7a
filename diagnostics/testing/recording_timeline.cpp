#include "diagnostics/testing/recording_timeline.h"

#include <fstream>

namespace tovix::diagnostics::testing {
namespace {

TovixDeveloperTimeline::Configuration recordingConfiguration(const std::filesystem::path& folder) {
  TovixDeveloperTimeline::Configuration configuration;
  configuration.enabled = true;
  configuration.recordsDiagnosticEvents = true;
  configuration.directory = folder;
  configuration.fileURL = folder / "timeline.jsonl";
  configuration.now = [] { return 1'750'000'000.0; };
  configuration.uptime = [] { return 0.0; };
  return configuration;
}

}  // namespace

RecordingTimeline::RecordingTimeline() : timeline_(recordingConfiguration(folder_.path())), binding_(timeline_) {}

std::vector<nlohmann::json> RecordingTimeline::records() {
  timeline_.flush();
  std::vector<nlohmann::json> records;
  std::ifstream file(folder_ / "timeline.jsonl");
  for (std::string line; std::getline(file, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

std::vector<nlohmann::json> RecordingTimeline::records(const std::string& eventName) {
  std::vector<nlohmann::json> matching;
  for (auto& record : records()) {
    if (record.value("event", "") == eventName) matching.push_back(std::move(record));
  }
  return matching;
}

}  // namespace tovix::diagnostics::testing
