#include <map>

#include <gtest/gtest.h>

#include "account/testing/storage_fixture.h"
#include "mascot/media/mascot_delivery_library.h"
#include "mascot/media/video_cache_key.h"
#include "mascot/store/mascot_store.h"
#include "platform/clock.h"
#include "platform/testing/captured_log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;

json edge(const std::string& id, json videos, json extra = json::object()) {
  json edge = {{"id", id}, {"source", "idle"}, {"target", "idle"}, {"isLoop", true}, {"duration", 1},
               {"videos", std::move(videos)}};
  edge.update(extra);
  return edge;
}

json config(const std::string& name, json edges, json nodes = json::array()) {
  return {{"version", "1"},  {"name", name},  {"initialNode", "idle"},
          {"autoPlay", true}, {"nodes", std::move(nodes)}, {"edges", std::move(edges)}};
}

json library(std::initializer_list<json> configs) {
  json mascots = json::array();
  for (const auto& each : configs) mascots.push_back({{"id", "x"}, {"config", each}, {"other", {{"ignored", 1}}}});
  return mascots;
}

std::string key(const std::string& link) { return stableCacheKey(*MediaURL::parse(link)); }

constexpr const char* kFoxA = "https://cdn/fox.mov?a=1";
constexpr const char* kFoxB = "https://cdn/fox.mov?a=2";
const json kCatConfig = config("Cat", json::array({edge("e1", {{"hevc", "https://cdn/cat.mov?sig=1"}})}));

TEST(MascotStoreInstalledMediaTest, KeysAndFingerprintsOfEveryAccountsLibrary) {
  struct Case {
    const char* name;
    // Library files by folder relative to the application-support folder.
    std::map<std::string, std::string> files;
    // Nothing: the scan must refuse.
    std::optional<std::set<std::string>> links;
    std::optional<std::size_t> fingerprints;
  };
  const std::vector<Case> cases = {
      {"no library anywhere: empty sets, not nothing", {}, std::set<std::string>{}, 0},
      {"the root and two user folders all count",
       {{".", library({kCatConfig}).dump()},
        {"user-1", library({config("Dog", json::array({edge("d", {{"webm", "https://cdn/dog.webm"}},
                                                               {{"sound", {{"url", "https://cdn/bark.m4a"}}}})}))})
                       .dump()},
        {"user-2", library({config("Owl", json::array(),
                                  json::array({{{"id", "n"}, {"name", "N"},
                                                {"transparentThumbnailUrl", "https://cdn/owl.png"}}}))}).dump()}},
       std::set<std::string>{"https://cdn/cat.mov", "https://cdn/dog.webm", "https://cdn/bark.m4a",
                             "https://cdn/owl.png"},
       3},
      {"a user folder holding an object refuses both scans",
       {{".", library({kCatConfig}).dump()}, {"user-1", "{}"}}, std::nullopt, std::nullopt},
      {"a file that is not JSON refuses both scans", {{"user-1", "[{"}}, std::nullopt, std::nullopt},
      {"a configuration that does not decode whole still gives its media, but no fingerprints",
       {{".", json::array({{{"config", {{"edges", json::array({{{"videos", {{"hevc", "https://cdn/a.mov"}}},
                                                                 {"sound", json::object()}}})}}}}}).dump()}},
       std::set<std::string>{"https://cdn/a.mov"}, std::nullopt},
      {"an edge without videos refuses the video scan",
       {{".", json::array({{{"config", {{"edges", json::array({json::object()})}}}}}).dump()}},
       std::nullopt,
       std::nullopt},
      {"both renditions of one file give one key; nodes without thumbnails and unparsable links add nothing",
       {{".", library({config("Fox",
                              json::array({edge("f", {{"hevc", kFoxA}, {"webm", kFoxB}},
                                                {{"sound", {{"url", "not a link"}}}})}),
                              json::array({{{"id", "n"}, {"name", "N"}}}))})
                  .dump()}},
       std::set<std::string>{"https://cdn/fox.mov"}, 1},
      {"a library two folders down is never read", {{"a/b", "{}"}}, std::set<std::string>{}, 0},
      {"an empty library adds nothing", {{"user-1", "[]"}}, std::set<std::string>{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::TempFolder support;
    for (const auto& [folder, text] : c.files) {
      std::filesystem::create_directories(support / folder);
      account::testing::writeText(support / folder / MascotStore::kFileName, text);
    }
    const platform::ManualClock clock;
    const MascotDeliveryLibrary deliveries(support / MascotDeliveryLibrary::kFolderName, clock);
    platform::testing::CapturedLog log;

    const auto keys = MascotStore::installedVideoCacheKeys(support.path(), deliveries);
    const auto fingerprints = MascotStore::installedDeliveryFingerprints(support.path());

    ASSERT_EQ(keys.has_value(), c.links.has_value());
    if (c.links) {
      std::set<std::string> expected;
      for (const auto& link : *c.links) expected.insert(key(link));
      EXPECT_EQ(*keys, expected);
    } else {
      EXPECT_TRUE(log.contains("for the video cache"));
    }
    ASSERT_EQ(fingerprints.has_value(), c.fingerprints.has_value());
    if (c.fingerprints) EXPECT_EQ(fingerprints->size(), *c.fingerprints);
  }
}

TEST(MascotStoreInstalledMediaTest, UnreadableLibraryIsNamedInTheLog) {
  platform::testing::TempFolder support;
  std::filesystem::create_directories(support / "user-1");
  account::testing::writeText(support / "user-1" / MascotStore::kFileName, "{}");
  const platform::ManualClock clock;
  const MascotDeliveryLibrary deliveries(support / MascotDeliveryLibrary::kFolderName, clock);
  platform::testing::CapturedLog log;

  EXPECT_FALSE(MascotStore::installedVideoCacheKeys(support.path(), deliveries));
  EXPECT_TRUE(log.contains("[MascotStore] could not read " + (support / "user-1" / MascotStore::kFileName).string() +
                           " for the video cache"));
}

TEST(MascotStoreInstalledMediaTest, SavedDeliveryFilesOfInstalledConfigurationsAreKept) {
  platform::testing::TempFolder support;
  account::testing::writeText(support / MascotStore::kFileName, library({kCatConfig}).dump());
  const platform::ManualClock clock;
  const MascotDeliveryLibrary deliveries(support / MascotDeliveryLibrary::kFolderName, clock);
  const json delivered = {
      {"runtimeGraph",
       {{"initialNode", "idle"},
        {"edges",
         json::array({edge("e1", {{"hevc", "https://cdn/cat.mov"}, {"av1", "https://cdn/cat-av1.mp4?sig=9"}})})},
        {"nodes", json::array({{{"id", "idle"}, {"transparentThumbnailUrl", "https://cdn/idle.png"}}})}}}};
  deliveries.save(delivered.dump(), TovixAnimationConfig::fromJson(kCatConfig), std::nullopt);
  // A saved delivery of a configuration nobody has installed protects nothing.
  const json gone = {{"runtimeGraph", {{"edges", json::array({edge("o", {{"av1", "https://cdn/gone.mp4"}})})}}}};
  deliveries.save(gone.dump(), TovixAnimationConfig::fromJson(config("Gone", json::array())), std::nullopt);

  const auto keys = MascotStore::installedVideoCacheKeys(support.path(), deliveries);

  ASSERT_TRUE(keys);
  EXPECT_TRUE(keys->contains(key("https://cdn/cat.mov")));
  EXPECT_TRUE(keys->contains(key("https://cdn/cat-av1.mp4")));
  EXPECT_TRUE(keys->contains(key("https://cdn/idle.png")));
  EXPECT_FALSE(keys->contains(key("https://cdn/gone.mp4")));
}

}  // namespace
}  // namespace tovix::mascot
