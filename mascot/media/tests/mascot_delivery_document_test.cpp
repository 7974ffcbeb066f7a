#include "mascot/media/mascot_delivery_document.h"

#include <gtest/gtest.h>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_json_value.h"
#include "mascot/media/video_cache_key.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;

const player::LinkTrust kDeliveredLinks = player::LinkTrust::delivered();

MascotDeliveryDocument document(json graph, json extra = json::object()) {
  extra["runtimeGraph"] = std::move(graph);
  return MascotDeliveryDocument(std::move(extra));
}

std::vector<std::string> links(const MascotDeliveryDocument& document,
                               const player::LinkTrust& trust = kDeliveredLinks) {
  std::vector<std::string> texts;
  for (const auto& file : document.mediaFiles(trust)) {
    texts.push_back(std::string(rawValue(file.kind)) + " " + file.url.text());
  }
  return texts;
}

json clip(const char* source, std::optional<bool> isLoop, json videos) {
  json edge = {{"id", "e"}, {"videos", std::move(videos)}};
  if (source) edge["source"] = source;
  if (isLoop) edge["isLoop"] = *isLoop;
  return edge;
}

TEST(MascotDeliveryDocumentTest, ReadAcceptsOnlyObjectsWithAnObjectGraph) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"runtimeGraph":{}})", true}, {R"({"runtimeGraph":null})", false}, {R"({"runtimeGraph":[]})", false},
      {R"({"release":{}})", false},     {R"([{"runtimeGraph":{}}])", false}, {"not json", false},
  };
  for (const auto& [text, accepted] : cases) {
    EXPECT_EQ(MascotDeliveryDocument::read(text).has_value(), accepted) << text;
  }
  const auto empty = MascotDeliveryDocument::read(R"({"runtimeGraph":{}})");
  EXPECT_TRUE(empty->mediaFiles(kDeliveredLinks).empty());
  EXPECT_TRUE(empty->readInputNames().empty());
  EXPECT_FALSE(empty->initialNode());
  EXPECT_FALSE(empty->releaseId());
}

TEST(MascotDeliveryDocumentTest, InputNamesReadTolerantly) {
  const auto doc = document({{"edges",
                              {{{"conditions", {{{"input", "a"}}, {{"input", 3}}}},
                                {"conditionGroups", {{{{"input", "b"}}}, json::array()}},
                                {"speedInput", "s"}},
                               {{"conditions", {{{"input", "c"}}, "x"}}, {"speedInput", 1}}}}});
  EXPECT_EQ(doc.readInputNames(), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(doc.speedInputNames(), std::set<std::string>{"s"});
  const auto broken = document({{"edges", {{{"conditions", {{{"input", "a"}}}}, {"speedInput", "s"}}, 1}}});
  EXPECT_TRUE(broken.readInputNames().empty() && broken.speedInputNames().empty() && links(broken).empty());
}

TEST(MascotDeliveryDocumentTest, MediaFilesComeInDownloadOrderOncePerCacheKey) {
  struct Case {
    const char* name;
    json graph;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"starting loop first, other loop before other clips",
       {{"initialNode", "a"},
        {"edges",
         {clip("b", false, {{"hevc", "https://cdn/other.mp4"}}), clip("b", true, {{"hevc", "https://cdn/bloop.mp4"}}),
          clip("a", true, {{"hevc", "https://cdn/aloop.mp4"}})}}},
       {"video https://cdn/aloop.mp4", "video https://cdn/bloop.mp4", "video https://cdn/other.mp4"}},
      {"no source and no initial node leaves the start; no isLoop is no loop",
       {{"edges",
         {clip("x", std::nullopt, {{"hevc", "https://cdn/x.mp4"}}),
          clip(nullptr, std::nullopt, {{"hevc", "https://cdn/leave.mp4"}})}}},
       {"video https://cdn/leave.mp4", "video https://cdn/x.mp4"}},
      {"variants only, keys as strings",
       {{"edges",
         {clip("a", true,
               {{"variants",
                 {{"720", {{"hevc", "https://cdn/720.mp4"}}}, {"1080", {{"hevc", "https://cdn/1080.mp4"}}}}}})}}},
       {"video https://cdn/1080.mp4", "video https://cdn/720.mp4"}},
      {"av1 rendition wherever the edge names one",
       {{"edges",
         {clip("a", true,
               {{"hevc", "https://cdn/h.mov"},
                {"variants", {{"1", {{"hevc", "https://cdn/h1.mov"}}}, {"2", {{"av1", "https://cdn/a2.mp4"}}}}}}),
          clip("a", true, {{"hevc", "https://cdn/only-hevc.mov"}})}}},
       {"video https://cdn/a2.mp4", "video https://cdn/only-hevc.mov"}},
      {"relative, empty and untrusted links are left out; re-signed links count once",
       {{"edges",
         {clip("a", true, {{"hevc", "clips/a.mp4"}}), clip("a", true, {{"hevc", ""}}),
          clip("a", true, {{"hevc", "http://cdn.example/a.mp4"}}),
          clip("a", true, {{"hevc", "https://cdn/a.mp4?sig=1"}}),
          clip("a", true, {{"hevc", "https://cdn/a.mp4?sig=2"}})}}},
       {"video https://cdn/a.mp4?sig=1"}},
      {"thumbnails then sounds; a thumbnail sharing a clip's key is dropped",
       {{"nodes",
         {{{"transparentThumbnailUrl", "https://cdn/a.mp4"}}, {{"transparentThumbnailUrl", "https://cdn/a.png"}}}},
        {"edges", {json{{"sound", {{"url", "https://cdn/s.mp3"}}}, {"videos", {{"hevc", "https://cdn/a.mp4"}}}}}}},
       {"video https://cdn/a.mp4", "image https://cdn/a.png", "sound https://cdn/s.mp3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(links(document(c.graph)), c.expected) << c.name;
}

TEST(MascotDeliveryDocumentTest, FileLinksOnlyInDocumentsMadeHereAndOnlyInsideTheirFolder) {
  const auto doc = document({{"edges",
                              {clip("a", true, {{"hevc", "file:///cache/videos/a.mp4"}}),
                               clip("a", true, {{"hevc", "file:///etc/passwd.mp4"}})}}});
  EXPECT_TRUE(links(doc).empty());
  EXPECT_EQ(links(doc, player::LinkTrust::madeHere("/cache/videos")),
            std::vector<std::string>{"video file:///cache/videos/a.mp4"});
}

TEST(MascotDeliveryDocumentTest, StableCacheKeyIgnoresSchemeQueryAndPortAndKeepsOnlySafeExtensions) {
  const std::string loop = "4c2e8e08f1b61024f10a5db18284007e";
  const std::pair<const char*, std::string> cases[] = {
      {"https://cdn/clips/loop.mp4", loop + ".mp4"},   {"http://user@cdn:8443/clips/loop.mp4?sig=abc#x", loop + ".mp4"},
      {"https://cdn/clips/%6coop.mp4", loop + ".mp4"}, {"https://cdn/clips/loop", ""},
      {"https://cdn/clips/loop.MP4", ".MP4"},          {"https://cdn/clips/loop.mp4;x", ""},
      {"https://cdn/clips/loop.abcdefghijk", ""},
  };
  for (const auto& [link, expected] : cases) {
    const auto key = stableCacheKey(*MediaURL::parse(link));
    if (expected.size() > 20) {
      EXPECT_EQ(key, expected) << link;
    } else {
      EXPECT_EQ(key.substr(32), expected.starts_with(".") ? expected : "") << link;
    }
  }
}

TEST(MascotDeliveryDocumentTest, WrappingWritesTheEnvelopeAndTheFeaturesTheGraphNeeds) {
  auto config = TovixAnimationConfig::fromJson({{"version", "1"},
                                              {"name", "Cat"},
                                              {"initialNode", "a"},
                                              {"autoPlay", true},
                                              {"nodes", json::array()},
                                              {"edges", json::array()}});
  const auto edge = [](const char* source, std::optional<std::vector<std::vector<TovixAnimationCondition>>> groups) {
    TovixAnimationEdge edge;
    edge.source = source;
    edge.conditionGroups = std::move(groups);
    return edge;
  };
  struct Case {
    std::vector<TovixAnimationEdge> edges;
    json features;
  };
  const std::vector<Case> cases = {
      {{}, json::array()},
      {{edge("a", std::vector<std::vector<TovixAnimationCondition>>{})}, json::array()},
      {{edge("a", std::vector<std::vector<TovixAnimationCondition>>{{}})}, {"condition-groups"}},
      {{edge("a", std::vector<std::vector<TovixAnimationCondition>>{{}}), edge("*", std::nullopt)},
       {"any-state", "condition-groups"}},
  };
  for (const auto& c : cases) {
    config.edges = c.edges;
    const auto wrapped = MascotDeliveryDocument::wrapping(config);
    EXPECT_EQ(wrapped.root["requires"], c.features);
    EXPECT_EQ(wrapped.root.size(), 7u);
    json graph = config.toJson();
    graph["runtimeGraphSchemaVersion"] = 1;
    graph["target"] = "macos";
    EXPECT_EQ(wrapped.root["runtimeGraph"], graph);
    EXPECT_FALSE(wrapped.releaseId());
  }
  const auto wrapped = MascotDeliveryDocument::wrapping(config);
  const json envelope = {{"deliverySchemaVersion", 1},
                         {"playerContract", 1},
                         {"target", "macos"},
                         {"mode", "selected"},
                         {"tovixMacWrapped", true}};
  for (const auto& [key, value] : envelope.items()) {
    EXPECT_EQ(wrapped.root[key], value) << key;
  }
}

TEST(MascotDeliveryFingerprintTest, WithoutLinksBlanksOnlyStringsThatAreLinks) {
  const json tree = {{"https://key",
                      {"HTTPS://CDN/a.mp4", "data:image/png;base64,AA", "ftp://x", "see https://x", 1, nullptr,
                       "File:///a", "blob:x", "http:"}}};
  EXPECT_EQ(MascotDeliveryFingerprint::withoutLinks(tree),
            json({{"https://key", {"", "", "ftp://x", "see https://x", 1, nullptr, "", "", ""}}}));
}

TEST(MascotDeliveryFingerprintTest, ShapesAndFingerprintsAreLinkBlind) {
  const json graph = {{"edges", {{{"videos", {{"hevc", "https://cdn/a.mp4?sig=1"}}}}}}};
  json resigned = graph;
  resigned["edges"][0]["videos"]["hevc"] = "https://cdn/b.mp4?sig=2";
  EXPECT_EQ(document(graph).shape(), document(resigned).shape());
  EXPECT_EQ(document(graph).shape(), R"([null,{"edges":[{"videos":{"hevc":""}}]}])");
  EXPECT_EQ(document(graph, {{"release", {{"id", "r/1"}}}}).shape(), R"(["r\/1",{"edges":[{"videos":{"hevc":""}}]}])");

  auto config = TovixAnimationConfig::fromJson({{"version", "1"},
                                              {"name", "Cat"},
                                              {"initialNode", "a"},
                                              {"autoPlay", true},
                                              {"nodes", json::array()},
                                              {"edges",
                                               {{{"id", "e"},
                                                 {"source", "a"},
                                                 {"target", "a"},
                                                 {"isLoop", true},
                                                 {"duration", 1},
                                                 {"videos", {{"hevc", "https://cdn/a?x=1"}}},
                                                 {"conditions", {{{"input", "agent::isWorking"}}}}}}}});
  const auto fingerprint = MascotDeliveryFingerprint::of(config);
  ASSERT_TRUE(fingerprint);
  EXPECT_EQ(fingerprint->size(), 32u);
  EXPECT_EQ(fingerprint->find_first_not_of("0123456789abcdef"), std::string::npos);
  config.edges[0].videos.hevc = "https://other/a?x=2";
  EXPECT_EQ(MascotDeliveryFingerprint::of(config), fingerprint) << "re-signed";
  (*config.edges[0].conditions)[0].input = "behavior::working";
  EXPECT_EQ(MascotDeliveryFingerprint::of(config), fingerprint) << "computed over the upgraded configuration";
  config.name = "Dog";
  EXPECT_NE(MascotDeliveryFingerprint::of(config), fingerprint);
}

TEST(MascotJSONValueTest, DecodesIntegersApartFromDoublesAndRoundTrips) {
  const json tree = json::parse(R"({"a":[5,5.5,true,null,"s",{"b":[]}]})");
  const auto value = MascotJSONValue::fromJson(tree);
  const auto& list = std::get<MascotJSONValue::Array>(std::get<MascotJSONValue::Object>(value.value()).at("a").value());
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(list[0].value()));
  EXPECT_TRUE(std::holds_alternative<double>(list[1].value()));
  EXPECT_TRUE(std::holds_alternative<bool>(list[2].value()));
  EXPECT_EQ(value.foundationObject(), tree);
  EXPECT_NE(MascotJSONValue(std::int64_t{1}), MascotJSONValue(1.0));
  EXPECT_NE(MascotJSONValue(std::nan("")), MascotJSONValue(std::nan("")));
  EXPECT_EQ(MascotJSONValue::fromJson(tree), value);
}

}  // namespace
}  // namespace tovix::mascot
