#include "apps/surface_layout/tovix_surface_projection_selection_tracker.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"

namespace tovix::apps {
namespace {

TovixSurfaceLifecycleIdentity presentation(std::string app, std::string id) {
  return {TovixSurfaceIdentity::slot(std::move(app), "status"), std::move(id)};
}

// "<presentation>:<from>><to>:<reason>" for each selection event, in order.
std::vector<std::string> changes(diagnostics::testing::RecordingTimeline& timeline) {
  std::vector<std::string> result;
  for (const auto& event : timeline.records("surface.projection.selection.changed")) {
    EXPECT_EQ(event["source"], "host-status-selector");
    EXPECT_EQ(event["details"]["renderer_surface"], "host.app-display");
    EXPECT_EQ(event["details"]["selected"], event["to"] == "selected");
    result.push_back(event["surface_presentation_id"].get<std::string>() + ":" + event["from"].get<std::string>() +
                     ">" + event["to"].get<std::string>() + ":" + event.value("reason", ""));
  }
  return result;
}

TEST(TovixSurfaceProjectionSelectionTrackerTest, WritesAnEventForEachChangeOnly) {
  diagnostics::testing::RecordingTimeline timeline;
  TovixSurfaceProjectionSelectionTracker tracker;
  const auto record = [&](std::vector<TovixSurfaceLifecycleIdentity> candidates, std::set<std::string> selected) {
    tracker.record(candidates, selected, "host-status-selector", "host.app-display");
  };

  record({presentation("b", "p2"), presentation("a", "p1")}, {"p1"});
  record({presentation("a", "p1"), presentation("b", "p2")}, {"p1"});  // nothing changed
  record({presentation("a", "p1"), presentation("b", "p2")}, {"p2"});
  record({presentation("b", "p2")}, {"p2"});
  record({}, {});

  EXPECT_EQ(changes(timeline), (std::vector<std::string>{
                                   "p1:projected>selected:",
                                   "p2:projected>suppressed:projection_not_selected",
                                   "p1:selected>suppressed:projection_not_selected",
                                   "p2:suppressed>selected:",
                                   "p1:suppressed>removed:projection_removed",
                                   "p2:selected>removed:projection_removed",
                               }));
}

}  // namespace
}  // namespace tovix::apps
