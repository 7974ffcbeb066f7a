#include "apps/surfaces/tovix_surface_command_timeline.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"

namespace tovix::apps {
namespace {

using nlohmann::json;

class TovixSurfaceCommandTimelineTest : public ::testing::Test {
 protected:
  std::vector<json> records() {
    timeline_.timeline().flush();
    return timeline_.records();
  }
  std::vector<std::string> names() {
    std::vector<std::string> events;
    for (const auto& record : records()) events.push_back(record["event"]);
    return events;
  }

  TovixSurfaceCommandRoute appRoute() {
    return {.surfaceID = "break:prompt",
            .lifecycleIdentity = TovixSurfaceLifecycleIdentity{TovixSurfaceIdentity::instance("break", "prompt", "I"),
                                                               "P"},
            .exitBehavior = "close",
            .keyboardPolicy = TovixSurfaceKeyboardPolicy::focusable,
            .shortcutScope = TovixSurfaceShortcutScope::attention};
  }

  diagnostics::testing::RecordingTimeline timeline_;
};

TEST_F(TovixSurfaceCommandTimelineTest, ARoutedCommandIsReceivedRoutedAndHandledOrNot) {
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    const auto before = records().size();
    EXPECT_EQ(TovixSurfaceCommandTimeline::perform("exit", appRoute(), [&] { return answer; }), answer);
    const auto all = records();
    ASSERT_EQ(all.size(), before + 3);
    const auto& received = all[before];
    EXPECT_EQ(received["event"], "command.received");
    EXPECT_EQ(received["source"], "surface-command-router");
    EXPECT_EQ(received["level"], "detail");
    EXPECT_FALSE(received.contains("outcome"));
    EXPECT_EQ(received["app_id"], "break");
    EXPECT_EQ(received["surface_instance_id"], "I");
    EXPECT_EQ(received["surface_presentation_id"], "P");
    EXPECT_EQ(received["details"], (json{{"command", "exit"},
                                         {"route_surface", "break:prompt"},
                                         {"shortcut_scope", "attention"},
                                         {"exit_behavior", "close"}}));
    EXPECT_EQ(all[before + 1]["event"], "command.routed");
    EXPECT_EQ(all[before + 2]["event"], answer ? "command.handled" : "command.unhandled");
    EXPECT_EQ(all[before + 2]["outcome"], answer ? "success" : "rejected");
    // The events after the received one belong to its trace.
    EXPECT_EQ(all[before + 2]["trace_id"], received["trace_id"]);
    EXPECT_EQ(all[before + 2]["parent_event_id"], received["event_id"]);
  }
}

TEST_F(TovixSurfaceCommandTimelineTest, WithoutARouteTheCommandPassesThroughUnrun) {
  bool ran = false;
  EXPECT_FALSE(TovixSurfaceCommandTimeline::perform("confirm", std::nullopt, [&] { return ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(names(), (std::vector<std::string>{"command.received", "command.passed_through"}));
  const auto passed = records().back();
  EXPECT_EQ(passed["outcome"], "rejected");
  EXPECT_EQ(passed["details"], (json{{"command", "confirm"},
                                     {"route_surface", nullptr},
                                     {"shortcut_scope", nullptr},
                                     {"exit_behavior", nullptr}}));
}

TEST_F(TovixSurfaceCommandTimelineTest, ANestedCommandRecordsNothingOfItsOwn) {
  auto hostRoute = appRoute();
  hostRoute.lifecycleIdentity.reset();
  hostRoute.exitBehavior.reset();
  EXPECT_TRUE(TovixSurfaceCommandTimeline::perform("exit", hostRoute, [&] {
    return TovixSurfaceCommandTimeline::perform("exit", appRoute(), [] { return true; });
  }));
  EXPECT_EQ(names(), (std::vector<std::string>{"command.received", "command.routed", "command.handled"}));
  EXPECT_FALSE(records().front().contains("app_id")) << "a host route carries no surface ids";

  // Once the outer command is done, a new one records again.
  TovixSurfaceCommandTimeline::perform("next", std::nullopt, [] { return true; });
  EXPECT_EQ(records().size(), 5u);
}

}  // namespace
}  // namespace tovix::apps
