#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "diagnostics/tovix_developer_timeline.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics::testing {

// An enabled timeline that records every level into a private file and is the
// current writer on this thread while it lives. Link tovix_platform_testing.
class RecordingTimeline {
 public:
  RecordingTimeline();

  TovixDeveloperTimeline& timeline() { return timeline_; }
  // Every record written so far, in order.
  std::vector<nlohmann::json> records();
  // The records of one event name.
  std::vector<nlohmann::json> records(const std::string& eventName);

 private:
  platform::testing::TempFolder folder_;
  TovixDeveloperTimeline timeline_;
  TovixDeveloperTimeline::ScopedWriter binding_;
};

}  // namespace tovix::diagnostics::testing
