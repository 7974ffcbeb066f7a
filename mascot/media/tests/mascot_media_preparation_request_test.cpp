#include "mascot/media/mascot_media_preparation_request.h"

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/media/mascot_media_preparation_timeline.h"
#include "mascot/media/video_cache_key.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;
using Purpose = MascotMediaPreparationRequest::Purpose;
using RequestKind = MascotMediaPreparationRequest::Kind;

TovixAnimationConfig requestConfig() {
  TovixAnimationConfig config;
  config.name = "Pip";
  config.nodes = {{"idle", "Idle"}, {"wave", "Wave"}, {"idle", "Second idle"}};
  return config;
}

TovixAnimationEdge requestEdge(std::string source, std::string target, bool isLoop) {
  TovixAnimationEdge edge;
  edge.id = source + "-" + target;
  edge.source = std::move(source);
  edge.target = std::move(target);
  edge.isLoop = isLoop;
  return edge;
}

MascotMediaPreparationRequest request(const TovixAnimationEdge& requestEdge,
                                      const char* link = "https://cdn.example/c.mp4") {
  return MascotMediaPreparationRequest("id-1", *MediaURL::parse(link), requestConfig(), requestEdge, Purpose::playback);
}

TEST(MascotMediaPreparationRequestTest, ClipsAreNamedAfterThePosesTheyJoin) {
  struct Case {
    TovixAnimationEdge edge;
    RequestKind kind;
    const char* source;
    const char* target;
    const char* animation;
  };
  const Case cases[] = {
      {requestEdge("idle", "idle", true), RequestKind::loop, "Idle", "Idle", "Idle loop"},
      {requestEdge("idle", "wave", false), RequestKind::transition, "Idle", "Wave", "Idle to Wave"},
      {requestEdge("idle", "wave", true), RequestKind::loop, "Idle", "Wave", "Wave loop"},
      {requestEdge("extra-pose", "wave", false), RequestKind::transition, "extra-pose", "Wave", "extra-pose to Wave"},
      {requestEdge("wave", "gone", false), RequestKind::transition, "Wave", "gone", "Wave to gone"},
  };
  for (const auto& c : cases) {
    const auto made = request(c.edge);
    EXPECT_EQ(made.kind, c.kind) << c.animation;
    EXPECT_EQ(made.sourceNodeName, c.source);
    EXPECT_EQ(made.targetNodeName, c.target);
    EXPECT_EQ(made.animationName, c.animation);
    EXPECT_EQ(made.sourceNodeId, c.edge.source);
    EXPECT_EQ(made.targetNodeId, c.edge.target);
    EXPECT_EQ(made.edgeId, c.edge.id);
    EXPECT_EQ(made.mascotName, "Pip");
  }
}

TEST(MascotMediaPreparationRequestTest, ReSignedLinksShareTheirCacheKey) {
  const auto first = request(requestEdge("idle", "idle", true), "https://cdn.example/c.mp4?sig=a");
  const auto second = request(requestEdge("idle", "idle", true), "https://cdn.example/c.mp4?sig=b");
  EXPECT_EQ(first.cacheKey, stableCacheKey(first.remoteURL));
  EXPECT_EQ(first.cacheKey, second.cacheKey);
  EXPECT_NE(first, second) << "the links still differ";
}

TEST(MascotMediaPreparationRequestTest, RawValuesConvertBothWays) {
  EXPECT_EQ(MascotMediaPreparationRequest::purposeFrom("cache_warmup"), Purpose::cacheWarmup);
  EXPECT_EQ(MascotMediaPreparationRequest::purposeFrom("playback"), Purpose::playback);
  EXPECT_EQ(MascotMediaPreparationRequest::purposeFrom("warmup"), std::nullopt);
  EXPECT_EQ(MascotMediaPreparationRequest::kindFrom("loop"), RequestKind::loop);
  EXPECT_EQ(MascotMediaPreparationRequest::kindFrom("transition"), RequestKind::transition);
  EXPECT_EQ(MascotMediaPreparationRequest::kindFrom("Loop"), std::nullopt);
  EXPECT_EQ(rawValue(Purpose::cacheWarmup), "cache_warmup");
}

TEST(MascotMediaPreparationRequestTest, TheRequestIsRecordedWithoutItsLink) {
  diagnostics::testing::RecordingTimeline recording;
  const MascotMediaPreparationRequest withIds("prep-1", *MediaURL::parse("https://cdn.example/c.mp4?token=secret"),
                                              requestConfig(), requestEdge("idle", "wave", false), Purpose::cacheWarmup,
                                              "app.notes", "req-9");
  MascotMediaPreparationTimeline::requested(withIds);
  MascotMediaPreparationTimeline::requested(request(requestEdge("idle", "idle", true)));

  const auto records = recording.records("media.preparation.event");
  ASSERT_EQ(records.size(), 2u);
  const json& event = records[0];
  EXPECT_EQ(event["source"], "mascot-media-preparation");
  EXPECT_EQ(event["level"], "detail");
  EXPECT_EQ(event["outcome"], "success");
  EXPECT_EQ(event["trace_id"], "prep-1");
  EXPECT_EQ(event["operation_id"], "prep-1");
  EXPECT_EQ(event["playback_id"], "prep-1");
  EXPECT_EQ(event["app_id"], "app.notes");
  EXPECT_EQ(event["request_id"], "req-9");
  EXPECT_EQ(event["from"], "idle");
  EXPECT_EQ(event["to"], "wave");
  EXPECT_EQ(event["details"], json({{"stage", "requested"},
                                    {"preparation_id", "prep-1"},
                                    {"cache_key", withIds.cacheKey},
                                    {"mascot_name", "Pip"},
                                    {"purpose", "cache_warmup"},
                                    {"media_kind", "transition"},
                                    {"edge_id", "idle-wave"},
                                    {"animation_name", "Idle to Wave"},
                                    {"source_node_id", "idle"},
                                    {"source_node", "Idle"},
                                    {"target_node_id", "wave"},
                                    {"target_node", "Wave"}}));
  EXPECT_EQ(event.dump().find("cdn.example"), std::string::npos) << event.dump();

  EXPECT_FALSE(records[1].contains("app_id"));
  EXPECT_FALSE(records[1].contains("request_id"));
  EXPECT_EQ(records[1]["details"]["animation_name"], "Idle loop");
}

}  // namespace
}  // namespace tovix::mascot
