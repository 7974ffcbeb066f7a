#include "mascot/media/mascot_media_loader_timeline.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/media/mascot_media_loader_presentation.h"
#include "mascot/media/mascot_media_loader_visibility_record.h"
#include "platform/clock.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;
using Progress = VideoPreparationProgress;
using LogSource = MascotMediaLoaderLogContext::Source;

const platform::Uuid kActivation = *platform::Uuid::parse("6f9619ff-8b86-d011-b42d-00c04fc964ff");

MascotMediaLoaderLogContext fullContext() {
  return {.source = LogSource::graphMedia,
          .activationId = kActivation,
          .preparationId = "prep-1",
          .cacheKey = "key-1",
          .animationName = "Wave",
          .mascotName = "Pip",
          .progress = Progress::downloading(1, 2),
          .nodeId = "n1",
          .nodeName = "Idle",
          .edgeId = "e1",
          .displayedEdgeId = "e0",
          .phase = "looping",
          .currentVideoFile = "idle.mp4",
          .appId = "app.notes",
          .requestId = "req-9"};
}

TEST(MascotMediaLoaderTimeline, RecordsEveryFieldOfTheContext) {
  diagnostics::testing::RecordingTimeline recording;
  MascotMediaLoaderTimeline::visibilityChanged(false, "pres-1", fullContext(), 42);

  const auto records = recording.records("media.loader.visibility.changed");
  ASSERT_EQ(records.size(), 1u);
  const json& event = records[0];
  EXPECT_EQ(event["source"], "mascot-media-loader");
  EXPECT_EQ(event["level"], "detail");
  EXPECT_EQ(event["outcome"], "success");
  EXPECT_EQ(event["reason"], "loader_dismissed");
  EXPECT_EQ(event["app_id"], "app.notes");
  EXPECT_EQ(event["request_id"], "req-9");
  EXPECT_EQ(event["duration_ms"], 42);
  EXPECT_FALSE(event.contains("playback_id"));
  EXPECT_EQ(event["details"], json({{"visible", false},
                                    {"presentation_id", "pres-1"},
                                    {"presentation_source", "graph_media"},
                                    {"activation_id", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                                    {"preparation_id", "prep-1"},
                                    {"cache_key", "key-1"},
                                    {"animation_name", "Wave"},
                                    {"mascot_name", "Pip"},
                                    {"progress_stage", "downloading"},
                                    {"node_id", "n1"},
                                    {"node", "Idle"},
                                    {"edge_id", "e1"},
                                    {"displayed_edge_id", "e0"},
                                    {"phase", "looping"},
                                    {"current_video_file", "idle.mp4"},
                                    {"visible_duration_ms", 42}}));
}

TEST(MascotMediaLoaderTimeline, AbsentFieldsAreWrittenAsNulls) {
  diagnostics::testing::RecordingTimeline recording;
  MascotMediaLoaderTimeline::visibilityChanged(
      true, "pres-2", {.source = LogSource::activationShell, .mascotName = "Mascot"}, std::nullopt);

  const auto records = recording.records("media.loader.visibility.changed");
  ASSERT_EQ(records.size(), 1u);
  const json& event = records[0];
  EXPECT_EQ(event["reason"], "loader_presented");
  EXPECT_FALSE(event.contains("duration_ms"));
  EXPECT_FALSE(event.contains("app_id"));
  const json null;
  EXPECT_EQ(event["details"], json({{"visible", true},
                                    {"presentation_id", "pres-2"},
                                    {"presentation_source", "activation_shell"},
                                    {"activation_id", null},
                                    {"preparation_id", null},
                                    {"cache_key", null},
                                    {"animation_name", null},
                                    {"mascot_name", "Mascot"},
                                    {"progress_stage", null},
                                    {"node_id", null},
                                    {"node", null},
                                    {"edge_id", null},
                                    {"displayed_edge_id", null},
                                    {"phase", null},
                                    {"current_video_file", null}}));
}

TEST(MascotMediaLoaderTimeline, NamesEachProgressStage) {
  const std::vector<std::pair<Progress, std::string>> cases = {
      {Progress::checkingCache(), "checking_cache"},
      {Progress::queued(), "queued"},
      {Progress::downloading(0, 0), "downloading"},
      {Progress::validating(), "validating"},
      {Progress::preparingPlayback(), "preparing_playback"},
      {Progress::ready(true), "ready_cache_hit"},
      {Progress::ready(false), "ready_downloaded"},
      {Progress::failed(), "failed"},
  };
  diagnostics::testing::RecordingTimeline recording;
  for (const auto& [progress, name] : cases)
    MascotMediaLoaderTimeline::visibilityChanged(true, "p", fullContext().withProgress(progress), std::nullopt);
  const auto records = recording.records("media.loader.visibility.changed");
  ASSERT_EQ(records.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(records[i]["details"]["progress_stage"], cases[i].second);
}

TEST(MascotMediaLoaderVisibilityRecord, RecordsEachShowingWithItsOwnIdAndTheTimeShown) {
  diagnostics::testing::RecordingTimeline recording;
  platform::ManualClock clock;
  int made = 0;
  MascotMediaLoaderVisibilityRecord record(clock, [&made] { return "pres-" + std::to_string(++made); });
  const auto shown = fullContext().withProgress(Progress::queued());

  record.disappeared(Progress::queued());  // never shown: nothing to record
  record.appeared(shown);
  clock.advance(1.2346);
  record.appeared(fullContext());  // already on screen
  record.disappeared(Progress::ready(false));
  record.appeared(shown);
  clock.advance(0.0005);
  record.disappeared(std::nullopt);

  const auto records = recording.records("media.loader.visibility.changed");
  ASSERT_EQ(records.size(), 4u);
  struct Expected {
    bool visible;
    std::string id;
    json duration;
    json stage;
  };
  const std::vector<Expected> expected = {
      {true, "pres-1", nullptr, "queued"},
      {false, "pres-1", 1234, "ready_downloaded"},
      {true, "pres-2", nullptr, "queued"},
      {false, "pres-2", 0, nullptr},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& details = records[i]["details"];
    EXPECT_EQ(details["visible"], expected[i].visible);
    EXPECT_EQ(details["presentation_id"], expected[i].id);
    EXPECT_EQ(details.value("visible_duration_ms", json()), expected[i].duration);
    EXPECT_EQ(records[i].value("duration_ms", json()), expected[i].duration);
    EXPECT_EQ(details["progress_stage"], expected[i].stage);
    EXPECT_EQ(details["edge_id"], "e1");  // the context kept from coming on screen
  }
  EXPECT_EQ(record.presentationId(), "pres-3");
}

TEST(MascotMediaLoaderLogContext, SourcesConvertOnlyFromTheirRawValues) {
  for (const auto source : {LogSource::activationShell, LogSource::runtimeActivation, LogSource::graphMedia})
    EXPECT_EQ(MascotMediaLoaderLogContext::sourceFrom(rawValue(source)), source);
  EXPECT_EQ(MascotMediaLoaderLogContext::sourceFrom("runtime_activation"), LogSource::runtimeActivation);
  EXPECT_EQ(MascotMediaLoaderLogContext::sourceFrom("Graph_Media"), std::nullopt);
  EXPECT_EQ(MascotMediaLoaderLogContext::sourceFrom(""), std::nullopt);
}

TEST(MascotMediaLoaderPresentation, TitlesAndRingFractions) {
  EXPECT_EQ(MascotMediaLoaderPresentation::titleFor("Pip"), "Getting Pip ready");
  EXPECT_EQ(MascotMediaLoaderPresentation::titleFor(std::nullopt), "Getting mascot ready");

  const std::vector<std::pair<std::optional<Progress>, std::optional<double>>> rings = {
      {Progress::downloading(1, 4), 0.25},
      {Progress::downloading(9, 4), 1.0},
      {Progress::downloading(-1, 4), 0.0},
      {Progress::downloading(1, 0), std::nullopt},
      {Progress::downloading(1, std::nullopt), std::nullopt},
      {Progress::ready(false), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [progress, fraction] : rings)
    EXPECT_EQ(MascotMediaLoaderPresentation::ringFraction(progress), fraction);
}

}  // namespace
}  // namespace tovix::mascot
