#include <algorithm>

#include <gtest/gtest.h>

#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/tests/fake_config_fetcher.h"
#include "mascot/media/tests/scripted_cache_test.h"

namespace tovix::mascot {
namespace {

using testing::configWith;
using testing::FakeConfigFetcher;
using Answer = testing::ScriptedVideoDownloader::Answer;

TovixAnimationEdge warmupEdge(std::string id, std::string source, std::string target, bool isLoop,
                        std::optional<double> priority = std::nullopt) {
  TovixAnimationEdge made;
  made.videos.hevc = "https://media.example/" + id + ".mp4?sig=1";
  made.id = std::move(id);
  made.source = std::move(source);
  made.target = std::move(target);
  made.isLoop = isLoop;
  made.priority = priority;
  return made;
}

std::vector<std::vector<std::string>> ids(const VideoCache::WarmupTiers& tiers) {
  std::vector<std::vector<std::string>> names;
  for (const auto& tier : tiers) {
    names.emplace_back();
    for (const auto& warmupEdge : tier) names.back().push_back(warmupEdge.id);
  }
  return names;
}

std::string linkOf(const std::string& id) { return "https://media.example/" + id + ".mp4?sig=1"; }

const std::string kComplete = "[tovix-desktop] VideoCache: preload complete";
const std::string kIncomplete = "[tovix-desktop] VideoCache: preload incomplete due to non-retryable media";

class VideoCacheWarmupTest : public testing::ScriptedCacheTest {
 protected:
  void preload(const TovixAnimationConfig& config, std::optional<std::string> slug = std::nullopt,
               PlayableClipLinks links = {}) {
    ASSERT_TRUE(runLong(cache.preload(config, std::move(slug), std::move(links), store, {})));
  }
  // The "warmup_retry_scheduled" entries as (round, delay in ms).
  std::vector<std::pair<int, int>> retriesScheduled() {
    std::vector<std::pair<int, int>> rounds;
    for (const auto& details : cacheEvents()) {
      if (details["stage"] == "warmup_retry_scheduled")
        rounds.emplace_back(details["retry_round"], details["retry_delay_ms"]);
    }
    return rounds;
  }
  std::vector<std::string> printedOf(std::string_view prefix) {
    std::vector<std::string> lines;
    std::copy_if(printed.begin(), printed.end(), std::back_inserter(lines),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return lines;
  }

  FakeConfigFetcher store{MascotConfigAnswer{}};
};

TEST_F(VideoCacheWarmupTest, EdgesAreTieredByHowSoonTheyPlay) {
  const auto tiers = VideoCache::classifyEdges(configWith({
      warmupEdge("walk-loop", "walk", "walk", true, 9),
      warmupEdge("idle-loop", "idle", "idle", true),
      warmupEdge("unranked", "idle", "walk", false),
      warmupEdge("low", "idle", "walk", false, -1),
      warmupEdge("b", "idle", "walk", false, 1),
      warmupEdge("high", "idle", "walk", false, 2),
      warmupEdge("a", "idle", "walk", false, 1),
      warmupEdge("between", "walk", "run", false),
      warmupEdge("any", "*", "idle", false, 3),
      warmupEdge("other-idle-loop", "idle", "walk", true),
  }));
  EXPECT_EQ(ids(tiers), (std::vector<std::vector<std::string>>{
                            {"idle-loop", "other-idle-loop"},
                            {"walk-loop", "high", "a", "b", "unranked", "low"},
                            {"any", "between"},
                        }));
}

TEST_F(VideoCacheWarmupTest, EachClipIsWarmedOnceInTheEarliestTierThatNeedsIt) {
  auto shared = warmupEdge("shared", "walk", "run", false);
  shared.videos.hevc = "https://media.example/idle-loop.mp4?sig=2";
  auto webmOnly = warmupEdge("webm", "idle", "walk", false);
  webmOnly.videos = {"https://media.example/webm.webm", std::nullopt};
  const auto config = configWith({warmupEdge("idle-loop", "idle", "idle", true), webmOnly, shared});
  const auto tiers = VideoCache::dedupeTiers(VideoCache::classifyEdges(config), {});
  EXPECT_EQ(ids(tiers), (std::vector<std::vector<std::string>>{{"idle-loop"}, {}, {}}));

  const auto requests = VideoCache::warmupRequests(config.edges, config, {});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].purpose, MascotMediaPreparationRequest::Purpose::cacheWarmup);
  EXPECT_EQ(requests[0].remoteURL.text(), linkOf("idle-loop"));
  EXPECT_EQ(requests[0].edgeId, "idle-loop");
}

TEST_F(VideoCacheWarmupTest, TiersAreFetchedInOrderWithTheFirstInTheForegroundForTheMarketplace) {
  const auto config = configWith({warmupEdge("out", "idle", "walk", false), warmupEdge("between", "walk", "run", false),
                                  warmupEdge("idle-loop", "idle", "idle", true)});
  for (const std::optional<std::string> slug : {std::optional<std::string>(), std::optional<std::string>("cat")}) {
    SCOPED_TRACE(slug.value_or("own mascot"));
    scripted.downloader.requests.clear();
    printed.clear();
    for (const auto* id : {"out", "between", "idle-loop"}) {
      std::filesystem::remove(cached(linkOf(id)));
      answerWithClip(linkOf(id));
    }
    const auto before = cacheEvents().size();
    preload(config, slug);
    EXPECT_EQ(scripted.downloader.requests,
              (std::vector<std::string>{linkOf("idle-loop"), linkOf("out"), linkOf("between")}));
    EXPECT_EQ(printed, std::vector<std::string>{kComplete});
    const auto events = cacheEvents();
    const auto firstTier = stableCacheKey(*MediaURL::parse(linkOf("idle-loop")));
    for (auto details = events.begin() + static_cast<std::ptrdiff_t>(before); details != events.end(); ++details) {
      const bool foreground = slug && (*details)["cache_key"] == firstTier;
      EXPECT_EQ((*details)["priority"], foreground ? std::string("foreground") : std::string("background"));
    }
  }
  // Every tier's requests were recorded as requested.
  EXPECT_EQ(recording.records("media.preparation.event").size(), 6u);
  EXPECT_TRUE(store.requests.empty());
}

TEST_F(VideoCacheWarmupTest, AnEmptyConfigIsComplete) {
  preload(configWith({}));
  EXPECT_EQ(printed, std::vector<std::string>{kComplete});
  EXPECT_TRUE(retryWaits.empty());
}

TEST_F(VideoCacheWarmupTest, TransientFailuresAreRetriedInRoundsOfGrowingPauses) {
  const auto config =
      configWith({warmupEdge("idle-loop", "idle", "idle", true), warmupEdge("out", "idle", "walk", false)});
  // A download makes two attempts: the tier and five rounds fail, the sixth round succeeds.
  scripted.downloader.script(linkOf("idle-loop"), std::vector<Answer>(12, Answer{503, ""}));
  answerWithClip(linkOf("idle-loop"));
  // Fails for good in the second round.
  scripted.downloader.script(linkOf("out"), {{503, ""}, {503, ""}, {503, ""}, {503, ""}, {404, ""}});
  preload(config);

  const std::vector<std::pair<int, int>> expected = {{1, 2000}, {1, 2000}, {2, 4000},  {2, 4000},
                                                     {3, 8000}, {4, 16000}, {5, 30000}, {6, 30000}};
  EXPECT_EQ(retriesScheduled(), expected);
  EXPECT_EQ(retryWaits, (std::vector<std::uint64_t>{2'000'000'000, 4'000'000'000, 8'000'000'000, 16'000'000'000,
                                                    30'000'000'000, 30'000'000'000}));
  EXPECT_EQ(printedOf("[tovix-desktop] VideoCache: retrying 2 warm-up").front(),
            "[tovix-desktop] VideoCache: retrying 2 warm-up asset(s) in 2s (round 1)");
  EXPECT_EQ(printed.back(), kIncomplete);
  EXPECT_TRUE(std::filesystem::exists(cached(linkOf("idle-loop"))));
  // Retries are not recorded as requested again.
  EXPECT_EQ(recording.records("media.preparation.event").size(), 2u);
}

TEST_F(VideoCacheWarmupTest, AFailingRetryPauseEndsTheRetries) {
  retryWaitFails = true;
  scripted.downloader.script(linkOf("idle-loop"), {{503, ""}, {503, ""}});
  const auto request = VideoCache::warmupRequests({warmupEdge("idle-loop", "idle", "idle", true)}, configWith({}), {});
  const auto result = runLong(cache.retryWarmup(request, {}));
  EXPECT_EQ(*result, (VideoCache::BatchResult{{}, {}, false, true}));
  EXPECT_EQ(retriesScheduled(), (std::vector<std::pair<int, int>>{{1, 2000}}));
  EXPECT_TRUE(scripted.downloader.requests.empty());
}

TEST_F(VideoCacheWarmupTest, ExpiredLinksAreRenewedOnlyForTheMarketplace) {
  const auto config =
      configWith({warmupEdge("idle-loop", "idle", "idle", true), warmupEdge("out", "idle", "walk", false)});
  scripted.downloader.script(linkOf("idle-loop"), {{403, ""}});
  scripted.downloader.script(linkOf("out"), {{403, ""}});
  preload(config);
  EXPECT_TRUE(store.requests.empty());
  EXPECT_EQ(printed.back(), kIncomplete);
}

TEST_F(VideoCacheWarmupTest, ExpiredAV1LinksOfTheMarketplaceAreRenewedTogetherUnderTheirFreshLinks) {
  const auto config =
      configWith({warmupEdge("idle-loop", "idle", "idle", true), warmupEdge("out", "idle", "walk", false)});
  auto delivery = [&config](const std::string& signature) {
    auto document = MascotDeliveryDocument::wrapping(config);
    for (auto& warmupEdge : document.root["runtimeGraph"]["edges"]) {
      warmupEdge["videos"]["av1"] =
          "https://media.example/" + warmupEdge["id"].get<std::string>() + "-av1.mp4?sig=" + signature;
    }
    return document;
  };
  const auto stale = PlayableClipLinks::of(delivery("old"), player::LinkTrust::delivered());
  for (const auto* id : {"idle-loop", "out"}) {
    const std::string name = id;
    scripted.downloader.script("https://media.example/" + name + "-av1.mp4?sig=old", {{403, ""}});
    answerWithClip("https://media.example/" + name + "-av1.mp4?sig=new");
  }
  store = FakeConfigFetcher(MascotConfigAnswer{.kind = MascotConfigAnswer::Kind::received,
                                               .delivery = MascotJSONValue::fromJson(delivery("new").root),
                                               .playableConfig = config});
  preload(config, "cat", stale);

  EXPECT_EQ(store.requests.size(), 1u);
  EXPECT_EQ(printedOf("[tovix-desktop] VideoCache: expired"),
            std::vector<std::string>{"[tovix-desktop] VideoCache: expired credentials on 2 URL(s), refreshing cat"});
  EXPECT_TRUE(std::filesystem::exists(cached("https://media.example/idle-loop-av1.mp4")));
  EXPECT_TRUE(std::filesystem::exists(cached("https://media.example/out-av1.mp4")));
  EXPECT_EQ(std::count_if(scripted.downloader.requests.begin(), scripted.downloader.requests.end(),
                          [](const std::string& link) { return link.find("hevc") != std::string::npos ||
                                                               link.ends_with("sig=1"); }),
            0);
  EXPECT_EQ(printed.back(), kComplete);
}

}  // namespace
}  // namespace tovix::mascot
