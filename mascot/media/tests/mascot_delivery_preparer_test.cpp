#include <gtest/gtest.h>

#include "mascot/media/mascot_delivery_fingerprint.h"
#include "mascot/media/mascot_delivery_preparer.h"
#include "mascot/media/tests/fake_config_fetcher.h"
#include "mascot/media/tests/scripted_cache_test.h"

namespace tovix::mascot {
namespace {

using testing::FakeConfigFetcher;
using Kind = MascotConfigAnswer::Kind;

TovixAnimationEdge timedEdge(std::string id, std::string target, bool isLoop, double duration) {
  TovixAnimationEdge made;
  made.videos.hevc = "https://media.example/" + id + ".mov";
  made.id = std::move(id);
  made.source = "idle";
  made.target = std::move(target);
  made.isLoop = isLoop;
  made.duration = duration;
  return made;
}

TovixAnimationConfig catConfig() {
  TovixAnimationConfig config;
  config.version = "1";
  config.name = "Cat";
  config.initialNode = "idle";
  config.nodes = {{"idle", "Idle"}, {"walk", "Walk"}};
  config.edges = {timedEdge("idle-loop", "idle", true, 3), timedEdge("wave", "walk", false, 2)};
  return config;
}

std::string av1Link(const std::string& id, const std::string& signature) {
  return "https://media.example/" + id + "-av1.mp4?sig=" + signature;
}

// The web service's document of the cat, its clips signed with `signature`.
MascotDeliveryDocument delivered(const std::string& signature, const std::string& release = "r1") {
  auto document = MascotDeliveryDocument::wrapping(catConfig());
  document.root.erase("tovixMacWrapped");
  document.root["release"] = {{"id", release}};
  for (auto& timedEdge : document.root["runtimeGraph"]["edges"]) {
    timedEdge["videos"]["av1"] = av1Link(timedEdge["id"], signature);
  }
  return document;
}

MascotConfigAnswer answerWith(const MascotDeliveryDocument& document) {
  return {.kind = Kind::received, .delivery = MascotJSONValue::fromJson(document.root), .playableConfig = catConfig()};
}

class MascotDeliveryPreparerTest : public testing::ScriptedCacheTest {
 protected:
  MascotPlayableDelivery playable(std::optional<MascotDeliverySource> source) {
    return {catConfig(), delivered("old"), std::move(source), "cat"};
  }
  MascotPreparedDelivery prepare(MascotPlayableDelivery delivery, MascotConfigFetching& fetcher) {
    const MascotDeliveryPreparer preparer({cache, library, clipLengths, fetcher, scripted.loop});
    return *runLong(preparer.prepare(std::move(delivery), VideoDownloadPriority::foreground,
                                     [this](double value) { progress.push_back(value); }));
  }
  std::optional<MascotDeliveryLibrary::Record> saved() {
    return library.record(*MascotDeliveryFingerprint::of(catConfig()));
  }
  static MascotMediaFile clipFile(const std::string& id, const std::string& signature) {
    return {*MediaURL::parse(av1Link(id, signature)), MascotMediaKind::video};
  }

  MascotDeliveryLibrary library{temp / "deliveries", scripted.loop.clock()};
  MascotClipLengths clipLengths{MascotClipLengths::fileBeside(folder)};
  std::vector<double> progress;
};

TEST_F(MascotDeliveryPreparerTest, CachedMediaArePreparedWithoutDownloadsAndLocalizedWithTheirTimings) {
  put(av1Link("idle-loop", "any"), clip());
  put(av1Link("wave", "any"), clip());
  FakeConfigFetcher fetcher(answerWith(delivered("new")));
  const auto prepared = prepare(playable(MascotDeliverySource::marketplace("cat")), fetcher);

  EXPECT_EQ(progress, std::vector<double>{1.0});
  EXPECT_TRUE(scripted.downloader.requests.empty());
  EXPECT_TRUE(fetcher.requests.empty());
  EXPECT_EQ(prepared.media, (std::vector<MascotMediaFile>{clipFile("idle-loop", "old"), clipFile("wave", "old")}));
  EXPECT_TRUE(prepared.missing.empty());
  EXPECT_EQ(prepared.mascotKey, "cat");
  ASSERT_EQ(prepared.timings.size(), 2u);
  EXPECT_EQ(prepared.timings.at("idle-loop").duration, 1.0);
  EXPECT_TRUE(printed.empty());

  // Only the localized text carries the measured timings and the local files.
  EXPECT_EQ(prepared.document.root, delivered("old").root);
  const auto localized = MascotDeliveryDocument::read(prepared.localized);
  ASSERT_TRUE(localized);
  EXPECT_EQ(localized->root["runtimeGraph"]["edges"][0]["duration"], 1.0);
  const auto local = localized->mediaFiles(player::LinkTrust::madeHere(folder));
  ASSERT_EQ(local.size(), 2u);
  EXPECT_TRUE(local[0].url.text().starts_with("file:"));
  EXPECT_EQ(local[0].url.text().substr(local[0].url.text().rfind('/') + 1),
            cached(av1Link("idle-loop", "x")).filename());
}

TEST_F(MascotDeliveryPreparerTest, ExpiredLinksAreRenewedFromAFreshDeliveryOfTheSameRelease) {
  scripted.downloader.script(av1Link("idle-loop", "old"), {{403, ""}});
  answerWithClip(av1Link("idle-loop", "new"));
  put(av1Link("wave", "old"), clip());
  FakeConfigFetcher fetcher(answerWith(delivered("new")));
  const auto prepared = prepare(playable(MascotDeliverySource::owner("m-1")), fetcher);

  EXPECT_EQ(fetcher.requests.size(), 1u);
  EXPECT_EQ(scripted.downloader.requests,
            (std::vector<std::string>{av1Link("idle-loop", "old"), av1Link("idle-loop", "new")}));
  EXPECT_EQ(prepared.document.root["runtimeGraph"]["edges"][0]["videos"]["av1"], av1Link("idle-loop", "new"));
  EXPECT_TRUE(prepared.missing.empty());
  ASSERT_TRUE(saved());
  EXPECT_NE(saved()->delivery.find("sig=new"), std::string::npos);
  EXPECT_EQ(saved()->source, MascotDeliverySource::owner("m-1"));
  EXPECT_TRUE(printed.empty());
}

TEST_F(MascotDeliveryPreparerTest, FilesThatCouldNotBeFetchedAreListedAsMissing) {
  struct Case {
    const char* name;
    int status;
    std::optional<MascotDeliverySource> source;
    MascotConfigAnswer answer;
    std::size_t fetches;
  };
  const std::vector<Case> cases = {
      {"not found", 404, MascotDeliverySource::marketplace("cat"), answerWith(delivered("new")), 0},
      {"expired without a source", 403, std::nullopt, answerWith(delivered("new")), 0},
      {"fresh delivery of another release", 403, MascotDeliverySource::marketplace("cat"),
       answerWith(delivered("new", "r2")), 1},
      {"fresh delivery failed", 403, MascotDeliverySource::marketplace("cat"), {.kind = Kind::failed}, 1},
      {"mascot gone", 403, MascotDeliverySource::marketplace("cat"), {.kind = Kind::gone}, 1},
  };
  put(av1Link("wave", "old"), clip());
  for (const auto& [name, status, source, answer, fetches] : cases) {
    SCOPED_TRACE(name);
    scripted.downloader.requests.clear();
    printed.clear();
    scripted.downloader.script(av1Link("idle-loop", "old"), {{status, ""}});
    FakeConfigFetcher fetcher(answer);
    const auto prepared = prepare(playable(source), fetcher);

    EXPECT_EQ(fetcher.requests.size(), fetches);
    EXPECT_EQ(scripted.downloader.requests, std::vector<std::string>{av1Link("idle-loop", "old")});
    EXPECT_EQ(prepared.missing, std::vector<MascotMediaFile>{clipFile("idle-loop", "old")});
    EXPECT_EQ(prepared.document.root, delivered("old").root);
    EXPECT_FALSE(saved());
    EXPECT_EQ(printed.back(), "[tovix-desktop] player: 1 of 2 files of Cat could not be fetched yet");
    // The clip that is present is still timed.
    EXPECT_EQ(prepared.timings.size(), 1u);
  }
}

}  // namespace
}  // namespace tovix::mascot
