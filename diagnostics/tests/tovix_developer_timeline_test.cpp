#include "diagnostics/tovix_developer_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "diagnostics/testing/files_on_disk.h"
#include "diagnostics/testing/recording_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "platform/manual_loop.h"
#include "platform/sleep.h"
#include "platform/task.h"
#include "platform/testing/temp_folder.h"

namespace tovix::diagnostics {
namespace {

using Value = TovixTimelineValue;

struct TimelineFixture : ::testing::Test {
  platform::testing::TempFolder folder;
  int nextId = 0;

  TovixDeveloperTimeline::Configuration configuration(bool enabled, bool diagnostic) {
    TovixDeveloperTimeline::Configuration configuration;
    configuration.enabled = enabled;
    configuration.recordsDiagnosticEvents = diagnostic;
    configuration.directory = folder.path();
    configuration.now = [] { return 1'750'000'000.25; };  // 2025-06-15T15:06:40.250Z
    configuration.uptime = [] { return 10.0; };
    configuration.makeID = [this] { return "id-" + std::to_string(++nextId); };
    return configuration;
  }

  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> result;
    std::ifstream file(folder / name);
    for (std::string line; std::getline(file, line);) result.push_back(line);
    return result;
  }
};

TEST_F(TimelineFixture, WritesSortedRedactedRecordsToTheDailyFile) {
  TovixDeveloperTimeline timeline(configuration(true, false));
  auto emission = timeline.emit({"control.app_state.changed"},
                                {.source = "app-control-state",
                                 .context = TovixTimelineContext{"trace-x", "parent-y", std::nullopt},
                                 .level = TovixTimelineLevel::detail,
                                 .outcome = TovixTimelineOutcome::success,
                                 .appId = "a/b",
                                 .details = {{"revision", Value(3)},
                                             {"filePath", Value("/home/x")},
                                             {"nested", Value(Value::Object{{"accessToken", Value("t")},
                                                                            {"urlHost", Value("h")}})},
                                             {"sources", Value(Value::Strings{"a", "b"})}}});
  timeline.emit({"quiet"}, {.source = "s", .level = TovixTimelineLevel::diagnostic});
  timeline.emit({"second"}, {.source = "s", .reason = ""});
  timeline.flush();

  EXPECT_EQ(emission.traceId, "trace-x");
  const auto written = lines("timeline-20250615.jsonl");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0],
            "{\"app_id\":\"a\\/b\",\"details\":{\"filePath\":\"[redacted]\",\"nested\":{\"accessToken\":\"[redacted]\","
            "\"urlHost\":\"h\"},\"revision\":3,\"sources\":[\"a\",\"b\"]},\"event\":\"control.app_state.changed\","
            "\"event_id\":\"" + emission.eventId + "\",\"level\":\"detail\",\"monotonic_ms\":0,"
            "\"outcome\":\"success\",\"parent_event_id\":\"parent-y\",\"run_id\":\"id-1\",\"schema_version\":1,"
            "\"seq\":1,\"source\":\"app-control-state\",\"trace_id\":\"trace-x\",\"ts\":\"2025-06-15T15:06:40.250Z\"}");
  const auto second = nlohmann::json::parse(written[1]);
  EXPECT_EQ(second["seq"], 2);
  EXPECT_EQ(second["reason"], "");
  EXPECT_FALSE(second.contains("outcome"));
  EXPECT_EQ(std::filesystem::status(folder / "timeline-20250615.jsonl").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(TimelineFixture, DisabledTimelineOnlyMintsIds) {
  TovixDeveloperTimeline timeline(configuration(false, true));
  const auto emission = timeline.emit({"e"}, {.source = "s"});
  timeline.flush();
  EXPECT_EQ(emission.eventId, "id-2");
  EXPECT_EQ(emission.traceId, "id-3");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(TimelineFixture, DropsARecordThatHasNoJsonForm) {
  TovixDeveloperTimeline timeline(configuration(true, true));
  timeline.emit({"bad"}, {.source = "s", .details = {{"x", Value(std::numeric_limits<double>::infinity())}}});
  timeline.emit({"good"}, {.source = "s", .level = TovixTimelineLevel::diagnostic});
  timeline.flush();
  const auto written = lines("timeline-20250615.jsonl");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(written[0])["event"], "good");
}

TEST_F(TimelineFixture, RotatesPastTheSizeLimitKeepingTheConfiguredGenerations) {
  struct Case {
    int generations;
    std::vector<std::string> files;
    std::vector<std::string> eventsNewestFirst;
  };
  const Case cases[] = {
      {3, {"t.jsonl", "t.jsonl.1", "t.jsonl.2", "t.jsonl.3"}, {"e5", "e4", "e3", "e2"}},
      {1, {"t.jsonl", "t.jsonl.1"}, {"e5", "e4"}},
      {0, {"t.jsonl"}, {"e5"}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder / "logs");
    auto config = configuration(true, false);
    config.fileURL = folder / "logs" / "t.jsonl";
    config.maxFileBytes = 1;  // every record after the first rotates
    config.maxRotatedFiles = c.generations;
    TovixDeveloperTimeline timeline(config);
    for (int n = 1; n <= 5; ++n) timeline.emit({"e" + std::to_string(n)}, {.source = "s"});
    timeline.flush();
    ASSERT_EQ(testing::namesIn(folder / "logs"), c.files) << c.generations;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      const auto lines = testing::linesOf(folder / "logs" / c.files[i]);
      ASSERT_EQ(lines.size(), 1u) << c.files[i];
      EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], c.eventsNewestFirst[i]);
      EXPECT_EQ(testing::permissionsOf(folder / "logs" / c.files[i]), 0600u);
    }
  }
}

TEST_F(TimelineFixture, RecordsAroundMidnightGoToTheFilesOfTheirUtcDays) {
  TovixDeveloperTimeline timeline(configuration(true, false));
  timeline.emit({"before"}, {.source = "s", .timestamp = 1'750'031'999.999});
  timeline.emit({"after"}, {.source = "s", .timestamp = 1'750'032'000.0});
  timeline.flush();
  EXPECT_EQ(testing::namesIn(folder.path()),
            (std::vector<std::string>{"timeline-20250615.jsonl", "timeline-20250616.jsonl"}));
  EXPECT_EQ(nlohmann::json::parse(lines("timeline-20250616.jsonl").at(0))["ts"], "2025-06-16T00:00:00.000Z");
}

TEST_F(TimelineFixture, FirstWrittenRecordPrunesExpiredTimelineFilesOnce) {
  const double now = 1'750'000'000.25;
  const double day = 86'400;
  for (const char* name : {"timeline-old.jsonl", "timeline-kept.jsonl.1", "Timeline-old", "notes-old"}) {
    testing::writeFile(folder / name, 3, 0644);
  }
  testing::setModified(folder / "timeline-old.jsonl", now - 7 * day - 1);
  testing::setModified(folder / "timeline-kept.jsonl.1", now - 7 * day);
  testing::setModified(folder / "Timeline-old", now - 30 * day);
  testing::setModified(folder / "notes-old", now - 30 * day);

  auto config = configuration(true, false);
  config.fileURL = folder / "fixed" / "t.jsonl";  // pruning still scans the directory
  TovixDeveloperTimeline timeline(config);
  timeline.emit({"first"}, {.source = "s"});
  timeline.flush();
  EXPECT_EQ(testing::namesIn(folder.path()),
            (std::vector<std::string>{"Timeline-old", "fixed", "notes-old", "timeline-kept.jsonl.1"}));
  EXPECT_EQ(testing::permissionsOf(folder / "timeline-kept.jsonl.1"), 0600u);
  EXPECT_EQ(testing::permissionsOf(folder / "Timeline-old"), 0644u);

  testing::setModified(folder / "timeline-kept.jsonl.1", now - 30 * day);
  timeline.emit({"second"}, {.source = "s"});
  timeline.flush();
  EXPECT_TRUE(std::filesystem::exists(folder / "timeline-kept.jsonl.1"));
}

struct ScopeFixture : TimelineFixture {
  const TovixTimelineContext outer{"trace-outer", "parent-outer", "op-outer"};
  const TovixTimelineContext inner{std::nullopt, "parent-inner", std::nullopt};
};

TEST_F(ScopeFixture, BoundContextIsUsedUntilTheScopeEndsAndInnerScopesHideIt) {
  TovixDeveloperTimeline timeline(configuration(true, false));
  TovixTimelineScope::withValue(outer, [&] {
    timeline.emit({"in_outer"}, {.source = "s"});
    timeline.emit({"explicit"}, {.source = "s", .context = TovixTimelineContext{"trace-x", {}, {}}});
    TovixTimelineScope::withValue(inner, [&] { timeline.emit({"in_inner"}, {.source = "s"}); });
  });
  const auto after = timeline.emit({"after"}, {.source = "s"});
  timeline.flush();

  const auto written = lines("timeline-20250615.jsonl");
  ASSERT_EQ(written.size(), 4u);
  const auto inOuter = nlohmann::json::parse(written[0]);
  EXPECT_EQ(inOuter["trace_id"], "trace-outer");
  EXPECT_EQ(inOuter["parent_event_id"], "parent-outer");
  EXPECT_EQ(inOuter["operation_id"], "op-outer");
  const auto explicitContext = nlohmann::json::parse(written[1]);
  EXPECT_EQ(explicitContext["trace_id"], "trace-x");
  EXPECT_FALSE(explicitContext.contains("parent_event_id"));
  const auto inInner = nlohmann::json::parse(written[2]);
  EXPECT_NE(inInner["trace_id"], "trace-outer");  // no trace: a new one, nothing merged
  EXPECT_EQ(inInner["parent_event_id"], "parent-inner");
  EXPECT_FALSE(inInner.contains("operation_id"));
  EXPECT_NE(after.traceId, "trace-outer");
  EXPECT_FALSE(nlohmann::json::parse(written[3]).contains("parent_event_id"));
}

TEST_F(ScopeFixture, TaskScopeFollowsTheOperationAcrossSuspensionsAndAwaitedTasks) {
  TovixDeveloperTimeline timeline(configuration(false, false));
  platform::ManualLoop loop;
  std::vector<std::optional<std::string>> traces;
  auto record = [&] {
    traces.push_back(TovixTimelineScope::context() ? TovixTimelineScope::context()->traceId : std::nullopt);
  };
  auto child = [&]() -> platform::Task<int> {
    co_await platform::sleep(loop, 1);
    record();
    co_return 7;
  };
  auto operation = [&]() -> platform::Task<int> {
    record();
    co_await platform::sleep(loop, 1);
    record();
    co_return co_await child();
  };
  auto outerTask = [&]() -> platform::Task<void> {
    const int result = co_await TovixTimelineScope::withValue(outer, operation());
    EXPECT_EQ(result, 7);
    record();
  };
  std::optional<std::string> emitted;
  loop.post([&] { record(); });
  platform::spawn(loop, outerTask());
  loop.advance(5);
  emitted = TovixTimelineScope::withValue(outer, [&] { return timeline.emit({"e"}, {.source = "s"}).traceId; });

  const std::vector<std::optional<std::string>> expected{std::nullopt, "trace-outer", "trace-outer", "trace-outer",
                                                         std::nullopt};
  EXPECT_EQ(traces, expected);
  EXPECT_EQ(emitted, "trace-outer");
  EXPECT_FALSE(TovixTimelineScope::context());
}

TEST(RecordingTimelineTest, CapturesWhatIsEmittedThroughTheCurrentWriter) {
  testing::RecordingTimeline recording;
  TovixDeveloperTimeline::current().emit({"a.b"}, {.source = "s", .level = TovixTimelineLevel::diagnostic});
  const auto records = recording.records("a.b");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["level"], "diagnostic");
}

TEST(TimelineValueTest, EqualityFollowsCaseAndPayload) {
  EXPECT_EQ(Value(0.0), Value(-0.0));
  EXPECT_FALSE(Value(std::nan("")) == Value(std::nan("")));
  EXPECT_FALSE(Value(1) == Value(1.0));
  EXPECT_EQ(Value(Value::Object{{"k", Value(nullptr)}}), Value(Value::Object{{"k", Value()}}));
  EXPECT_FALSE(Value(Value::Strings{"a"}) == Value(Value::Array{Value("a")}));
}

}  // namespace
}  // namespace tovix::diagnostics
