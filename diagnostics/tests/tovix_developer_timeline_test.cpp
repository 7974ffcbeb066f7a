#include "diagnostics/tovix_developer_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "diagnostics/testing/recording_timeline.h"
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
