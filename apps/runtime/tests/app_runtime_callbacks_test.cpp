#include "apps/runtime/app_runtime_callbacks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "apps/surfaces/tovix_surface_action_context.h"
#include "diagnostics/testing/recording_timeline.h"
#include "platform/manual_loop.h"
#include "platform/sleep.h"
#include "platform/testing/temp_folder.h"

namespace tovix::apps {
namespace {

using diagnostics::TovixTimelineLevel;
using Outcome = diagnostics::TovixTimelineOutcome;

struct AppFault : std::runtime_error {
  AppFault() : std::runtime_error("app fault") {}
};

class AppRuntimeCallbacksTest : public ::testing::Test {
 protected:
  platform::ManualLoop loop;
  std::string personality = "pim";
  int refreshes = 0;
  AppRuntimeCallbacks callbacks{loop.clock(), loop, [this](const std::string& appId) { return appId == personality; },
                                [this] { ++refreshes; }};
};

TEST_F(AppRuntimeCallbacksTest, ACallHangsUnderItsStartedEventAndTakesItsDuration) {
  diagnostics::testing::RecordingTimeline timeline;
  std::optional<diagnostics::TovixTimelineContext> inside;
  callbacks.perform({"break", "timer", "tick", TovixTimelineLevel::detail}, [&] {
    inside = diagnostics::TovixTimelineScope::context();
    loop.clock().advance(0.25);
  });

  const auto started = timeline.records("app.callback.started");
  const auto completed = timeline.records("app.callback.completed");
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_FALSE(started[0].contains("parent_event_id"));
  EXPECT_EQ(started[0]["details"], (nlohmann::json{{"callback_kind", "timer"}, {"callback_name", "tick"}}));
  EXPECT_EQ(started[0]["level"], "detail");
  EXPECT_EQ(completed[0]["trace_id"], started[0]["trace_id"]);
  EXPECT_EQ(completed[0]["parent_event_id"], started[0]["event_id"]);
  EXPECT_EQ(completed[0]["operation_id"], started[0]["operation_id"]);
  EXPECT_EQ(completed[0]["outcome"], "success");
  EXPECT_EQ(completed[0]["duration_ms"], 250);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->parentEventId, started[0]["event_id"].get<std::string>());
}

TEST_F(AppRuntimeCallbacksTest, AThrowingCallIsRecordedAtCoreLevelAndItsErrorPassesOnUnchanged) {
  diagnostics::testing::RecordingTimeline timeline;
  EXPECT_THROW(callbacks.perform({"break", "lifecycle", "start", TovixTimelineLevel::detail}, [] { throw AppFault(); }),
               AppFault);
  const auto failed = timeline.records("app.callback.failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["level"], "core");
  EXPECT_EQ(failed[0]["outcome"], "failure");
  EXPECT_EQ(failed[0]["reason"], "callback_threw");
  EXPECT_EQ(failed[0]["details"]["error_type"], "tovix::apps::(anonymous namespace)::AppFault");
  EXPECT_TRUE(timeline.records("app.callback.completed").empty());
}

TEST_F(AppRuntimeCallbacksTest, ANoAnswerIsRecordedAsRejectedAndReturned) {
  diagnostics::testing::RecordingTimeline timeline;
  const bool delivered = callbacks.perform(
      {"break", "settings", "interval", TovixTimelineLevel::detail}, [] { return false; },
      [](bool ok) { return ok ? Outcome::success : Outcome::rejected; });
  EXPECT_FALSE(delivered);
  const auto completed = timeline.records("app.callback.completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["outcome"], "rejected");
  EXPECT_EQ(completed[0]["reason"], "delivery_rejected");
}

TEST_F(AppRuntimeCallbacksTest, SurfaceActionCallsNameTheSurfaceTheyCameFrom) {
  struct Case {
    TovixSurfaceIdentity identity;
    std::optional<std::string> instanceId;
  };
  for (const auto& c : {Case{TovixSurfaceIdentity::instance("music", "card", "i1"), "i1"},
                        Case{TovixSurfaceIdentity::slot("music", "card"), std::nullopt}}) {
    diagnostics::testing::RecordingTimeline timeline;
    TovixSurfaceActionScope::withValue({c.identity, "p7"}, [&] {
      callbacks.perform({"music", "surface_action", "play", TovixTimelineLevel::detail}, [] { return true; });
    });
    for (const auto& record : timeline.records()) {
      EXPECT_EQ(record["surface_id"], "card");
      EXPECT_EQ(record["surface_presentation_id"], "p7");
      EXPECT_EQ(record.contains("surface_instance_id"), c.instanceId.has_value());
    }
  }
}

TEST_F(AppRuntimeCallbacksTest, DiagnosticCallsLeaveNoRecordsUnlessTheyFail) {
  platform::testing::TempFolder folder;
  diagnostics::TovixDeveloperTimeline::Configuration configuration;
  configuration.enabled = true;
  configuration.directory = folder.path();
  configuration.fileURL = folder / "timeline.jsonl";
  diagnostics::TovixDeveloperTimeline timeline(configuration);
  diagnostics::TovixDeveloperTimeline::ScopedWriter writer(timeline);

  std::optional<diagnostics::TovixTimelineContext> inside;
  callbacks.perform({"core", "input", "interactive::hovering", TovixTimelineLevel::diagnostic},
                    [&] { inside = diagnostics::TovixTimelineScope::context(); });
  EXPECT_THROW(callbacks.perform({"core", "input", "motion::slapped", TovixTimelineLevel::diagnostic},
                                 [] { throw AppFault(); }),
               AppFault);
  callbacks.perform({"core", "timer", "tick", TovixTimelineLevel::detail}, [] {});
  timeline.flush();

  ASSERT_TRUE(inside);
  EXPECT_FALSE(inside->parentEventId);
  std::vector<std::string> events;
  std::ifstream file(folder / "timeline.jsonl");
  for (std::string line; std::getline(file, line);) {
    const auto record = nlohmann::json::parse(line);
    events.push_back(record["event"].get<std::string>() + " " + record["level"].get<std::string>());
  }
  EXPECT_EQ(events, (std::vector<std::string>{"app.callback.failed core", "app.callback.started detail",
                                              "app.callback.completed detail"}));
}

TEST_F(AppRuntimeCallbacksTest, OnlyThePersonalityAppsNonLifecycleCallsRecomposeTheMascot) {
  callbacks.perform({"pim", "timer", "tick"}, [] {});
  callbacks.perform({"pim", "lifecycle", "start"}, [] {});
  callbacks.perform({"break", "timer", "tick"}, [] {});
  EXPECT_THROW(callbacks.perform({"pim", "input", "x"}, [] { throw AppFault(); }), AppFault);
  EXPECT_EQ(refreshes, 0);  // on a later turn
  loop.runPending();
  EXPECT_EQ(refreshes, 2);
}

TEST_F(AppRuntimeCallbacksTest, AnAwaitedCallCompletesOnlyWhenItsBodyHasEnded) {
  diagnostics::testing::RecordingTimeline timeline;
  const auto body = [](platform::Executor& loop) -> platform::Task<void> { co_await platform::sleep(loop, 30); };
  bool done = false;
  platform::spawn(loop, callbacks.performAsync({"claude-code", "connector_interaction", "claude-code"}, body(loop)),
                  [&](auto) { done = true; });
  loop.runPending();
  EXPECT_EQ(timeline.records("app.callback.started").size(), 1u);
  EXPECT_TRUE(timeline.records("app.callback.completed").empty());
  loop.advance(30);
  EXPECT_TRUE(done);
  const auto completed = timeline.records("app.callback.completed");
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0]["duration_ms"], 30000);
}

TEST_F(AppRuntimeCallbacksTest, LifecycleRecordsCarryStateReasonAndOutcome) {
  diagnostics::testing::RecordingTimeline timeline;
  callbacks.recordLifecycle("break", "start_skipped", "paused", Outcome::success);
  callbacks.recordLifecycle("break", "running", std::nullopt, Outcome::success);
  const auto records = timeline.records("app.lifecycle.changed");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["details"]["state"], "start_skipped");
  EXPECT_EQ(records[0]["reason"], "paused");
  EXPECT_EQ(records[0]["level"], "core");
  EXPECT_FALSE(records[1].contains("reason"));
  EXPECT_EQ(records[1]["source"], "app-runtime");
}

}  // namespace
}  // namespace tovix::apps
