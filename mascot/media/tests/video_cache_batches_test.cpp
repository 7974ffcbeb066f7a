#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/media/tests/fake_config_fetcher.h"
#include "mascot/media/tests/generated_media_test.h"
#include "mascot/media/tests/scripted_video_downloads.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/log.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

namespace fs = std::filesystem;
using Answer = testing::ScriptedVideoDownloader::Answer;
using testing::FakeConfigFetcher;
using testing::runToEnd;

MascotMediaFile mediaFile(const std::string& link, MascotMediaKind kind = MascotMediaKind::video) {
  return {*MediaURL::parse(link), kind};
}

MascotConfigAnswer configWithClips(const std::vector<std::string>& links) {
  TovixAnimationConfig config;
  for (const auto& link : links) {
    TovixAnimationEdge edge;
    edge.id = link;
    edge.videos.hevc = link;
    config.edges.push_back(edge);
  }
  return MascotConfigAnswer{.kind = MascotConfigAnswer::Kind::received, .playableConfig = config};
}

class VideoCacheBatchesTest : public testing::GeneratedMediaTest {
 protected:
  VideoCacheBatchesTest()
      : printed_([this](platform::LogStream, const std::string& line) { printed.push_back(line); }) {}

  void put(const std::string& link, const fs::path& source) { fs::copy_file(source, cached(link)); }
  fs::path cached(const std::string& link) const { return folder / stableCacheKey(*MediaURL::parse(link)); }
  void answerWithClip(const std::string& link) {
    scripted.downloader.script(link, {{200, platform::testing::fileText(clip())}});
  }

  std::vector<std::string> stages() {
    recording.timeline().flush();
    std::vector<std::string> names;
    for (const auto& record : recording.records("video.cache.event")) names.push_back(record["details"]["stage"]);
    return names;
  }

  diagnostics::testing::RecordingTimeline recording;
  platform::testing::TempFolder temp;
  fs::path folder = temp / "videos";
  testing::ScriptedVideoDownloads scripted;
  int imageChecks = 0;
  VideoCache cache{folder,
                   VideoCache::validatePlayableVideo,
                   [this](const fs::path& file) {
                     ++imageChecks;
                     return platform::testing::fileText(file) == "PNG";
                   },
                   VideoCache::validatePlayableSound,
                   [](std::uint64_t, platform::CancellationToken) -> platform::Task<void> { co_return; },
                   scripted.downloads()};
  std::vector<std::string> printed;

 private:
  platform::LogCapture printed_;
};

TEST_F(VideoCacheBatchesTest, AMediaBatchWithNothingMissingReportsOnlyTheEnd) {
  put("https://media.example/a.mp4?sig=1", clip());
  for (const auto& files : {std::vector<MascotMediaFile>{}, {mediaFile("https://media.example/a.mp4?sig=2")}}) {
    std::vector<double> reports;
    const auto outcome = runToEnd(scripted.loop, cache.downloadMascotMedia(files, VideoDownloadPriority::foreground,
                                                                           [&](double value) {
                                                                             reports.push_back(value);
                                                                           },
                                                                           {}));
    EXPECT_EQ(*outcome, VideoCache::MascotMediaOutcome{});
    EXPECT_EQ(reports, std::vector<double>{1.0});
  }
  EXPECT_TRUE(scripted.downloader.requests.empty());
}

TEST_F(VideoCacheBatchesTest, AMediaBatchSortsItsFilesByOutcomeAndEndsAtOne) {
  const std::string expired = "https://media.example/expired.mp4?sig=1";
  const std::string missing = "https://media.example/missing.png?sig=1";
  const std::string slow = "https://media.example/slow.mp4?sig=1";
  const std::string sound = "https://media.example/tone.wav?sig=1";
  scripted.downloader.script(expired, {{403, "expired"}});
  scripted.downloader.script(missing, {{404, "<html>no</html>"}});
  scripted.downloader.script(sound, {{200, platform::testing::fileText(GeneratedMediaTest::sound())}});
  scripted.downloader.hold(slow);
  platform::CancellationToken cancellation;
  std::vector<double> reports;
  std::optional<VideoCache::MascotMediaOutcome> outcome;
  platform::spawn(scripted.loop,
                  cache.downloadMascotMedia({mediaFile(expired), mediaFile(missing, MascotMediaKind::image),
                                             mediaFile(missing, MascotMediaKind::image), mediaFile(slow),
                                             mediaFile(sound, MascotMediaKind::sound)},
                                            VideoDownloadPriority::background,
                                            [&](double value) { reports.push_back(value); }, cancellation),
                  [&](platform::Outcome<VideoCache::MascotMediaOutcome> result) { outcome = result.take(); });
  scripted.loop.runPending();
  ASSERT_FALSE(outcome);
  cancellation.cancel();
  scripted.loop.runPending();
  ASSERT_TRUE(outcome);

  EXPECT_EQ(outcome->expired, std::vector<MascotMediaFile>{mediaFile(expired)});
  // One transfer for the file listed twice, which counts and fails twice.
  EXPECT_EQ(outcome->failed, (std::vector<MascotMediaFile>{mediaFile(missing, MascotMediaKind::image),
                                                          mediaFile(missing, MascotMediaKind::image)}));
  EXPECT_TRUE(outcome->cancelled);
  EXPECT_EQ(std::count(scripted.downloader.requests.begin(), scripted.downloader.requests.end(), missing), 1);
  EXPECT_TRUE(fs::exists(cached(sound)));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), 0.0);
  EXPECT_EQ(reports.back(), 1.0);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));

  scripted.downloader.release(slow);
  scripted.loop.runPending();
}

TEST_F(VideoCacheBatchesTest, RepairDeletesCopiesThatFailTheirKindsCheckOncePerRun) {
  const auto video = mediaFile("https://media.example/loop.mp4");
  const auto goodImage = mediaFile("https://media.example/good.png", MascotMediaKind::image);
  const auto badImage = mediaFile("https://media.example/bad.png", MascotMediaKind::image);
  const auto absent = mediaFile("https://media.example/absent.png", MascotMediaKind::image);
  put(video.url.text(), clip());
  std::ofstream(cached(goodImage.url.text())) << "PNG";
  std::ofstream(cached(badImage.url.text())) << "GIF";
  const std::vector<MascotMediaFile> files{video, absent, badImage, goodImage};

  EXPECT_EQ(*runToEnd(scripted.loop, cache.repairMascotMedia(files)), std::vector<MascotMediaFile>{badImage});
  EXPECT_FALSE(fs::exists(cached(badImage.url.text())));
  EXPECT_TRUE(fs::exists(cached(video.url.text())));
  EXPECT_EQ(imageChecks, 2);
  EXPECT_EQ(printed, std::vector<std::string>{"[tovix-desktop] VideoCache: evicting invalid cached image " +
                                              cached(badImage.url.text()).filename().string()});

  // Copies that passed are not checked again in this run.
  EXPECT_TRUE(runToEnd(scripted.loop, cache.repairMascotMedia(files))->empty());
  EXPECT_EQ(imageChecks, 2);
}

TEST_F(VideoCacheBatchesTest, ALinkBatchDownloadsEachKeyOnceAndSortsTheFailures) {
  const std::string first = "https://media.example/a.mp4?sig=1";
  const std::string requery = "https://media.example/a.mp4?sig=2";
  const std::string forbidden = "https://media.example/b.mp4?sig=1";
  const std::string busy = "https://media.example/c.mp4?sig=1";
  answerWithClip(first);
  scripted.downloader.script(forbidden, {{403, ""}});
  scripted.downloader.script(busy, {{503, ""}, {503, ""}});
  std::vector<VideoPreparationProgress> progress;
  const auto result = runToEnd(
      scripted.loop,
      cache.downloadAndDetectExpiredCredentials(
          {*MediaURL::parse(first), *MediaURL::parse(requery), *MediaURL::parse(forbidden), *MediaURL::parse(busy)},
          VideoDownloadPriority::background, {},
          [&](const VideoPreparationProgress& value) { progress.push_back(value); }, {}));
  EXPECT_EQ(*result, (VideoCache::BatchResult{{forbidden}, {busy}, false, false}));
  EXPECT_EQ(std::count(scripted.downloader.requests.begin(), scripted.downloader.requests.end(), requery), 0);
  EXPECT_EQ(std::count(scripted.downloader.requests.begin(), scripted.downloader.requests.end(), first), 1);
  // Several downloads report only their end.
  EXPECT_EQ(progress, std::vector<VideoPreparationProgress>{VideoPreparationProgress::failed()});
}

TEST_F(VideoCacheBatchesTest, ALinkBatchReportsReadyWithOrWithoutDownloads) {
  const std::string cachedLink = "https://media.example/a.mp4?sig=1";
  const std::string otherKey = "https://media.example/b.mp4?sig=1";
  put(cachedLink, clip());
  put(otherKey, clip());
  std::vector<VideoPreparationProgress> progress;
  auto record = [&](const VideoPreparationProgress& value) { progress.push_back(value); };
  const std::vector<MediaURL> links{*MediaURL::parse(cachedLink), *MediaURL::parse(cachedLink + "0"),
                                    *MediaURL::parse(otherKey)};
  EXPECT_EQ(*runToEnd(scripted.loop, cache.downloadAndDetectExpiredCredentials(
                                          links, VideoDownloadPriority::foreground,
                                          {{stableCacheKey(links[0]), "op-a"}}, record, {})),
            VideoCache::BatchResult{});
  EXPECT_EQ(progress, std::vector<VideoPreparationProgress>{VideoPreparationProgress::ready(true)});
  EXPECT_EQ(stages(), (std::vector<std::string>{"cache_hit", "cache_hit"}));
  recording.timeline().flush();
  EXPECT_EQ(recording.records("video.cache.event").front()["operation_id"], "op-a");

  // A single download passes its byte progress on.
  const std::string fresh = "https://media.example/c.mp4?sig=1";
  answerWithClip(fresh);
  progress.clear();
  runToEnd(scripted.loop, cache.downloadAndDetectExpiredCredentials({*MediaURL::parse(fresh)},
                                                                    VideoDownloadPriority::foreground, {}, record, {}));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](const VideoPreparationProgress& value) {
    return value.stage == VideoPreparationProgress::Stage::downloading;
  }));
  EXPECT_EQ(progress.back(), VideoPreparationProgress::ready(false));
  EXPECT_TRUE(scripted.downloader.requests == std::vector<std::string>{fresh});
}

TEST_F(VideoCacheBatchesTest, RefreshDownloadsTheFailedClipsOnceUnderTheirFreshLinks) {
  const std::string stale = "https://media.example/clips/a.mp4?sig=old";
  const std::string renewed = "https://media.example/clips/a.mp4?sig=new";
  const std::string dropped = "https://media.example/clips/gone.mp4?sig=old";
  answerWithClip(renewed);
  FakeConfigFetcher store(configWithClips({"https://media.example/clips/other.mp4?sig=new", renewed}));
  ASSERT_TRUE(runToEnd(scripted.loop, cache.refreshAndRetry("cat", {stale, dropped}, store, {})));

  EXPECT_EQ(store.requests, (std::vector<std::pair<std::string, std::optional<std::string>>>{{"cat", std::nullopt}}));
  EXPECT_EQ(scripted.downloader.requests, std::vector<std::string>{renewed});
  EXPECT_TRUE(fs::exists(cached(stale)));
  EXPECT_EQ(printed, std::vector<std::string>{"[tovix-desktop] VideoCache: expired credentials on 2 URL(s), "
                                              "refreshing cat"});
}

TEST_F(VideoCacheBatchesTest, RefreshSaysWhenItCouldNotHelp) {
  using Kind = MascotConfigAnswer::Kind;
  const std::string stale = "https://media.example/clips/a.mp4?sig=old";
  const std::string renewed = "https://media.example/clips/a.mp4?sig=new";
  scripted.downloader.script(renewed, {{403, ""}});
  struct Case {
    const char* name;
    MascotConfigAnswer answer;
    std::optional<std::string> line;
  };
  const std::vector<Case> cases = {
      {"still expired", configWithClips({renewed}), "credentials still expired after refresh for cat"},
      {"transport", {.kind = Kind::failed}, "refresh failed for cat (transient)"},
      {"http status", {.kind = Kind::refused, .statusCode = 502}, "refresh failed for cat (transient)"},
      {"sign-in needed", {.kind = Kind::refused}, std::nullopt},
      {"not found", {.kind = Kind::gone}, std::nullopt},
      {"no playable config", {.kind = Kind::received}, std::nullopt},
      {"no fresh link of that clip", configWithClips({"https://media.example/clips/b.mp4?sig=new"}), std::nullopt},
  };
  for (const auto& [name, answer, line] : cases) {
    SCOPED_TRACE(name);
    printed.clear();
    FakeConfigFetcher store(answer);
    ASSERT_TRUE(runToEnd(scripted.loop, cache.refreshAndRetry("cat", {stale}, store, {})));
    std::vector<std::string> expected{"[tovix-desktop] VideoCache: expired credentials on 1 URL(s), refreshing cat"};
    if (line) expected.push_back("[tovix-desktop] VideoCache: " + *line);
    // The download's own lines come between; the refresh's are first and last.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front(), expected.front());
    EXPECT_EQ(printed.size() > 1 ? printed.back() : "", expected.size() > 1 ? expected.back() : "");
  }
  EXPECT_EQ(scripted.downloader.requests, std::vector<std::string>{renewed});
}

}  // namespace
}  // namespace tovix::mascot
