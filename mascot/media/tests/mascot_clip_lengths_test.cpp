#include "mascot/media/mascot_clip_lengths.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "mascot/media/tests/generated_media_test.h"
#include "mascot/media/tests/scripted_video_downloads.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::testing::TempFolder;

const player::LinkTrust kDelivered = player::LinkTrust::delivered();

MediaURL url(const std::string& text) { return *MediaURL::parse(text); }
std::string keyOf(const std::string& link) { return stableCacheKey(url(link)); }

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

MascotDeliveryDocument withEdges(json edges) { return MascotDeliveryDocument({{"runtimeGraph", {{"edges", edges}}}}); }

json edgeJson(const std::string& id, const std::string& link, json extra = json::object()) {
  extra["id"] = id;
  extra["videos"] = {{"hevc", link}};
  return extra;
}

// A cache in a temporary caches folder, with the lengths file beside it.
struct Caches {
  TempFolder temp;
  fs::path folder = temp / "tovix-desktop" / "videos";
  VideoCache cache{folder, VideoCache::validatePlayableVideo, [](const fs::path&) { return true; },
                   VideoCache::validatePlayableSound,
                   [](std::uint64_t, platform::CancellationToken) -> platform::Task<void> { co_return; },
                   testing::ScriptedVideoDownloads::unused()};
  fs::path store = MascotClipLengths::fileBeside(folder);

  // A file of `link` in the cache, so it counts as downloaded.
  void put(const std::string& link, const std::string& bytes = "x") { writeText(folder / keyOf(link), bytes); }
};

TEST(MascotClipLengthsTest, CandidatesAreTheEdgesWithAnIdAndAClipLink) {
  const auto document = withEdges(json::array({
      edgeJson("plain", "https://cdn.example/a.mov"),
      edgeJson("timed", "https://cdn.example/b.mov", {{"duration", 2.5}, {"speed", 1.5}}),
      edgeJson("flagged", "https://cdn.example/c.mov", {{"duration", true}, {"speed", false}}),
      edgeJson("text", "https://cdn.example/d.mov", {{"duration", "2"}, {"speed", nullptr}}),
      {{"id", "av1"},
       {"videos", {{"hevc", "https://cdn.example/e.mov"}, {"av1", "https://cdn.example/e.mp4"}}}},
      {{"id", "untrusted av1"},
       {"videos", {{"hevc", "https://cdn.example/f.mov"}, {"av1", "ftp://cdn.example/f.mp4"}}}},
      edgeJson("relative", "clips/g.mov"),
      {{"id", 7}, {"videos", {{"hevc", "https://cdn.example/h.mov"}}}},
      {{"id", "no videos"}},
      {{"id", "av1 only"}, {"videos", {{"webm", "https://cdn.example/i.webm"}}}},
  }));
  std::vector<std::string> seen;
  for (const auto& c : document.clipTimingCandidates(kDelivered)) {
    std::ostringstream line;
    line << c.edgeId << " " << c.file.text() << " " << c.listed << " " << (c.speed ? std::to_string(*c.speed) : "-");
    seen.push_back(line.str());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "plain https://cdn.example/a.mov 0 -",
                      "timed https://cdn.example/b.mov 2.5 1.500000",
                      "flagged https://cdn.example/c.mov 1 0.000000",
                      "text https://cdn.example/d.mov 0 -",
                      "av1 https://cdn.example/e.mp4 0 -",
                      "untrusted av1 https://cdn.example/f.mov 0 -",
                  }));
  EXPECT_TRUE(withEdges(json::array({edgeJson("a", "https://x/a.mov"), 3})).clipTimingCandidates(kDelivered).empty());
  EXPECT_TRUE(MascotDeliveryDocument(json::object()).clipTimingCandidates(kDelivered).empty());
}

TEST(MascotClipLengthsTest, TimingsCompareTheMeasuredLengthWithTheListedOne) {
  struct Case {
    const char* name;
    json listed;  // the edge's "duration" and "speed"
    double measured;
    std::optional<MascotClipTiming> timing;
  };
  const Case cases[] = {
      {"longer by a quarter", {{"duration", 2.0}}, 2.5, MascotClipTiming{2.5, 1.25}},
      {"within one per cent", {{"duration", 2.0}}, 2.01, MascotClipTiming{2.01, std::nullopt}},
      {"within half a millisecond", {{"duration", 2.0}}, 2.0003, std::nullopt},
      {"listed speed, other length", {{"duration", 2.0}, {"speed", 1.5}}, 2.5, MascotClipTiming{2.5, std::nullopt}},
      {"listed speed, same length", {{"duration", 2.0}, {"speed", 1.5}}, 2.0004, std::nullopt},
      {"no duration listed", json::object(), 1.5, MascotClipTiming{1.5, std::nullopt}},
      {"zero duration listed", {{"duration", 0}}, 1.5, MascotClipTiming{1.5, std::nullopt}},
      {"zero length measured", {{"duration", 2.0}}, 0, std::nullopt},
      {"negative length measured", json::object(), -1, std::nullopt},
  };
  Caches caches;
  json lengths = json::object();
  json edges = json::array();
  for (const auto& c : cases) {
    const std::string link = std::string("https://cdn.example/") + std::to_string(edges.size()) + ".mov";
    lengths[keyOf(link)] = c.measured;
    edges.push_back(edgeJson(c.name, link, c.listed));
  }
  writeText(caches.store, lengths.dump());

  MascotClipLengths clipLengths(caches.store);
  const auto timings = clipLengths.timings(withEdges(edges), kDelivered, caches.cache);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = timings.find(c.name);
    ASSERT_EQ(found != timings.end(), c.timing.has_value());
    if (!c.timing) continue;
    EXPECT_DOUBLE_EQ(found->second.duration, c.timing->duration);
    ASSERT_EQ(found->second.speed.has_value(), c.timing->speed.has_value());
    if (c.timing->speed) EXPECT_DOUBLE_EQ(*found->second.speed, *c.timing->speed);
  }
}

TEST(MascotClipLengthsTest, ApplyWritesDurationsAndSpeedsOfTimedEdgesOnly) {
  auto document = withEdges(json::array({
      edgeJson("faster", "https://cdn.example/a.mov", {{"duration", 2.0}}),
      edgeJson("longer", "https://cdn.example/b.mov", {{"duration", 2.0}, {"speed", 1.5}}),
      edgeJson("untimed", "https://cdn.example/c.mov", {{"duration", 2.0}}),
  }));
  document.root["release"] = {{"id", "r1"}};
  document.applyClipTimings({{"faster", {2.5, 1.25}}, {"longer", {2.5, std::nullopt}}, {"absent", {9, 9.0}}});
  const auto& edges = document.root["runtimeGraph"]["edges"];
  EXPECT_EQ(edges[0]["duration"], 2.5);
  EXPECT_EQ(edges[0]["speed"], 1.25);
  EXPECT_EQ(edges[1]["duration"], 2.5);
  EXPECT_EQ(edges[1]["speed"], 1.5);
  EXPECT_EQ(edges[2], edgeJson("untimed", "https://cdn.example/c.mov", {{"duration", 2.0}}));
  EXPECT_EQ(document.root["release"], json({{"id", "r1"}}));

  // Nothing to write, or no edge list to write into: the document stays as it is.
  const std::pair<json, MascotClipTimings> untouched[] = {
      {{{"runtimeGraph", {{"edges", {edgeJson("e", "https://x/e.mov")}}}}}, {}},
      {{{"runtimeGraph", {{"edges", "none"}}}}, {{"e", {1, 1.0}}}},
      {{{"runtimeGraph", {{"edges", {edgeJson("e", "https://x/e.mov"), 3}}}}}, {{"e", {1, 1.0}}}},
      {{{"other", 1}}, {{"e", {1, 1.0}}}},
  };
  for (const auto& [root, timings] : untouched) {
    MascotDeliveryDocument same(root);
    same.applyClipTimings(timings);
    EXPECT_EQ(same.root, root);
  }
}

TEST(MascotClipLengthsTest, AnUnreadableLengthsFileCountsAsEmpty) {
  for (const std::string text : {"not json", R"(["a"])", R"({"k.mov":"2"})", R"({"k.mov":null})"}) {
    SCOPED_TRACE(text);
    Caches caches;
    const std::string link = "https://cdn.example/k.mov";
    writeText(caches.store, text);
    MascotClipLengths clipLengths(caches.store);
    EXPECT_TRUE(clipLengths.timings(withEdges(json::array({edgeJson("e", link)})), kDelivered, caches.cache).empty());
    EXPECT_EQ(readText(caches.store), text) << "nothing was measured, so nothing was written";
  }
}

using MascotClipLengthsMeasureTest = testing::GeneratedMediaTest;

TEST_F(MascotClipLengthsMeasureTest, MeasuresEachCachedClipOnceAndKeepsItInTheFile) {
  Caches caches;
  const std::string clip = "https://cdn.example/clips/loop.mp4?sig=1";
  const std::string broken = "https://cdn.example/clips/broken.mp4";
  const std::string absent = "https://cdn.example/clips/absent.mp4";
  fs::copy_file(GeneratedMediaTest::clip(), caches.folder / keyOf(clip));
  caches.put(broken, "not a clip");
  const auto document = withEdges(json::array({
      edgeJson("first", clip, {{"duration", 2.0}}),
      edgeJson("second", "https://cdn.example/clips/loop.mp4?sig=2", {{"duration", 1.0}}),
      edgeJson("broken", broken, {{"duration", 3.0}}),
      edgeJson("absent", absent, {{"duration", 1.0}}),
  }));

  MascotClipLengths clipLengths(caches.store);
  const auto timings = clipLengths.timings(document, kDelivered, caches.cache);
  ASSERT_EQ(timings.size(), 1u);
  EXPECT_NEAR(timings.at("first").duration, 1.0, 0.001);
  EXPECT_NEAR(*timings.at("first").speed, 0.5, 0.001);
  // Only the successful measurement is kept: compact JSON, one entry.
  const auto saved = readText(caches.store);
  EXPECT_EQ(saved.find_first_of(" \n\\"), std::string::npos) << saved;
  EXPECT_EQ(json::parse(saved).size(), 1u);
  EXPECT_NEAR(json::parse(saved)[keyOf(clip)].get<double>(), 1.0, 0.001);

  // Measured once: a changed file keeps its length, in this run and the next;
  // the broken clip is tried again once it is whole.
  fs::remove(caches.folder / keyOf(clip));
  fs::copy_file(GeneratedMediaTest::clip(), caches.folder / keyOf(broken), fs::copy_options::overwrite_existing);
  EXPECT_EQ(clipLengths.timings(document, kDelivered, caches.cache).size(), 2u);
  MascotClipLengths nextRun(caches.store);
  const auto reread = nextRun.timings(document, kDelivered, caches.cache);
  EXPECT_EQ(reread.size(), 2u);
  EXPECT_TRUE(reread.contains("broken"));
  EXPECT_EQ(json::parse(readText(caches.store)).size(), 2u);
}

}  // namespace
}  // namespace tovix::mascot
