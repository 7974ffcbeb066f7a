#include <gtest/gtest.h>

#include "mascot/media/mascot_delivery_document.h"
#include "mascot/media/tests/scripted_cache_test.h"

namespace tovix::mascot {
namespace {

using testing::configWith;
using Result = VideoCache::InitialLoopPreloadResult;
using Progress = VideoPreparationProgress;

TovixAnimationEdge preloadEdge(std::string id, std::string target, bool isLoop, std::optional<std::string> hevc,
                        std::optional<std::string> webm = std::nullopt) {
  TovixAnimationEdge made;
  made.id = std::move(id);
  made.source = "idle";
  made.target = std::move(target);
  made.isLoop = isLoop;
  made.videos = {std::move(webm), std::move(hevc)};
  return made;
}

class VideoCachePreloadTest : public testing::ScriptedCacheTest {
 protected:
  Result preloadInitialLoop(const TovixAnimationConfig& config, PlayableClipLinks links = {}) {
    progress.clear();
    return *testing::runToEnd(scripted.loop, cache.preloadInitialLoop(config, std::move(links), record, {}));
  }
  std::optional<PreparedVideo> prepare(const std::string& link, platform::CancellationToken cancellation = {}) {
    progress.clear();
    return *testing::runToEnd(scripted.loop,
                              cache.prepareForPlayback(*MediaURL::parse(link), "op-1", record, cancellation));
  }

  std::vector<Progress> progress;
  VideoPreparationProgressCallback record = [this](const Progress& value) { progress.push_back(value); };
};

TEST_F(VideoCachePreloadTest, AConfigWithoutAPlayableInitialLoopFetchesNothing) {
  const std::string link = "https://media.example/loop.mp4";
  TovixAnimationEdge elsewhere = preloadEdge("elsewhere", "idle", true, link);
  elsewhere.source = "walk";
  const std::vector<std::pair<const char*, TovixAnimationConfig>> cases = {
      {"no edges", configWith({})},
      {"the loop ends at another pose", configWith({preloadEdge("out", "walk", true, link)})},
      {"a loop of another pose", configWith({elsewhere})},
      {"only a WebM link", configWith({preloadEdge("webm", "idle", true, std::nullopt, link)})},
      {"an empty link", configWith({preloadEdge("empty", "idle", true, "")})},
      {"a plain http link", configWith({preloadEdge("http", "idle", true, "http://media.example/loop.mp4")})},
  };
  for (const auto& [name, config] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(preloadInitialLoop(config), Result::missingInitialLoop);
    EXPECT_TRUE(progress.empty());
  }
  EXPECT_TRUE(scripted.downloader.requests.empty());
}

TEST_F(VideoCachePreloadTest, TheInitialLoopEndsInOneOfItsOutcomes) {
  const std::string link = "https://media.example/loop.mp4?sig=1";
  struct Case {
    const char* name;
    std::optional<testing::ScriptedVideoDownloader::Answer> answer;
    Result result;
    std::size_t requests;
  };
  const std::vector<Case> cases = {
      {"already cached", std::nullopt, Result::cached, 0},
      {"downloaded", testing::ScriptedVideoDownloader::Answer{200, testing::contents(clip())}, Result::downloaded, 1},
      {"refused as expired", testing::ScriptedVideoDownloader::Answer{403, ""}, Result::forbidden, 1},
      {"not found", testing::ScriptedVideoDownloader::Answer{404, "<html/>"}, Result::failed, 1},
  };
  for (const auto& [name, answer, result, requests] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove(cached(link));
    scripted.downloader.requests.clear();
    if (answer) {
      scripted.downloader.script(link, {*answer});
    } else {
      put(link, clip());
    }
    EXPECT_EQ(preloadInitialLoop(configWith({preloadEdge("loop", "idle", true, link)})), result);
    EXPECT_EQ(scripted.downloader.requests.size(), requests);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), result == Result::cached || result == Result::downloaded
                                   ? Progress::ready(result == Result::cached)
                                   : Progress::failed());
    if (result == Result::cached) EXPECT_EQ(progress.size(), 1u);
  }
}

TEST_F(VideoCachePreloadTest, TheInitialLoopIsTheUnconditionalOneAndPlaysItsAV1File) {
  const std::string conditioned = "https://media.example/first.mp4";
  const std::string av1 = "https://media.example/second-av1.mp4";
  TovixAnimationEdge first = preloadEdge("first", "idle", true, conditioned);
  first.conditions = std::vector<TovixAnimationCondition>{{"action::click"}};
  const auto config = configWith({first, preloadEdge("second", "idle", true, "https://media.example/second.mp4")});
  auto document = MascotDeliveryDocument::wrapping(config);
  document.root["runtimeGraph"]["edges"][1]["videos"]["av1"] = av1;
  answerWithClip(av1);

  EXPECT_EQ(preloadInitialLoop(config, PlayableClipLinks::of(document, player::LinkTrust::delivered())),
            Result::downloaded);
  EXPECT_EQ(scripted.downloader.requests, std::vector<std::string>{av1});
}

TEST_F(VideoCachePreloadTest, ACachedClipIsPreparedWithItsLengthAndTwoEntries) {
  const std::string link = "https://media.example/loop.mp4?sig=1";
  put(link, clip());
  const auto prepared = prepare(link);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(*prepared, (PreparedVideo{cached(link), 1.0, true}));
  EXPECT_EQ(progress, std::vector<Progress>{Progress::ready(true)});
  const auto events = cacheEvents();
  EXPECT_EQ(stages(), (std::vector<std::string>{"cache_check_started", "playback_ready"}));
  EXPECT_EQ(events.back()["duration_seconds"], 1.0);
  EXPECT_EQ(events.back()["priority"], "foreground");
  EXPECT_TRUE(scripted.downloader.requests.empty());
}

TEST_F(VideoCachePreloadTest, ADownloadedClipIsPreparedAfterTheDownloadsOwnSteps) {
  const std::string link = "https://media.example/loop.mp4?sig=1";
  answerWithClip(link);
  const auto prepared = prepare(link);
  ASSERT_TRUE(prepared);
  EXPECT_EQ(*prepared, (PreparedVideo{cached(link), 1.0, false}));
  EXPECT_TRUE(cache.validatedCacheKeys().contains(stableCacheKey(*MediaURL::parse(link))));
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(std::vector<Progress>(progress.end() - 2, progress.end()),
            (std::vector<Progress>{Progress::preparingPlayback(), Progress::ready(false)}));
  const auto names = stages();
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
            (std::vector<std::string>{"cache_check_started", "cache_miss"}));
  EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
            (std::vector<std::string>{"playback_preparing", "playback_ready"}));
}

TEST_F(VideoCachePreloadTest, AClipThatCannotBeFetchedGivesNothing) {
  const std::string refused = "https://media.example/refused.mp4";
  scripted.downloader.script(refused, {{404, ""}});
  EXPECT_FALSE(prepare(refused));
  EXPECT_EQ(progress.back(), Progress::failed());

  // A cancelled wait reports no failure.
  const std::string held = "https://media.example/held.mp4";
  scripted.downloader.hold(held);
  platform::CancellationToken cancellation;
  std::optional<std::optional<PreparedVideo>> result;
  progress.clear();
  platform::spawn(scripted.loop, cache.prepareForPlayback(*MediaURL::parse(held), "op-2", record, cancellation),
                  [&](platform::Outcome<std::optional<PreparedVideo>> outcome) { result = outcome.take(); });
  scripted.loop.runPending();
  cancellation.cancel();
  scripted.loop.runPending();
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
  EXPECT_TRUE(std::none_of(progress.begin(), progress.end(),
                           [](const Progress& value) { return value.stage == Progress::Stage::failed; }));
  scripted.downloader.release(held);
  scripted.loop.runPending();
}

}  // namespace
}  // namespace tovix::mascot
