#include "mascot/media/video_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "diagnostics/tovix_timeline_scope.h"
#include "mascot/media/tests/generated_media_test.h"
#include "mascot/media/tests/scripted_video_downloads.h"
#include "mascot/media/video_cache_key.h"
#include "platform/log.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "player/file_link.h"

namespace tovix::mascot {
namespace {

namespace fs = std::filesystem;
using diagnostics::TovixTimelineOutcome;
using platform::testing::TempFolder;

constexpr platform::Date kNow = 1'800'000'000;

MediaURL url(const char* text) { return *MediaURL::parse(text); }

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void setModified(const fs::path& entry, platform::Date date) {
  const timespec times[2] = {{static_cast<time_t>(date), 0}, {static_cast<time_t>(date), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Every console line printed while it lives.
class PrintedLines {
 public:
  PrintedLines() : capture_([this](platform::LogStream, const std::string& line) { lines.push_back(line); }) {}
  std::vector<std::string> lines;

 private:
  platform::LogCapture capture_;
};

VideoCache::FileCheck constant(bool valid) {
  return [valid](const fs::path&) { return valid; };
}

VideoCache::RetryWait noWait() {
  return [](std::uint64_t, platform::CancellationToken) -> platform::Task<void> { co_return; };
}

VideoCache cacheIn(const fs::path& folder, VideoCache::FileCheck validateVideo = constant(true)) {
  return VideoCache(folder, std::move(validateVideo), constant(true), constant(true), noWait(),
                    testing::ScriptedVideoDownloads::unused());
}

TEST(VideoCacheTest, MakesItsFolderPrivateAndRefusesALinkedOne) {
  TempFolder temp;
  const auto folder = temp / "cache" / "tovix-desktop" / "videos";
  const VideoCache cache = cacheIn(folder);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  // A folder reached through a symbolic link holds nothing, even a file of
  // the right name.
  const auto elsewhere = temp / "elsewhere";
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, temp / "linked");
  const VideoCache linked = cacheIn(temp / "linked");
  const auto link = url("https://cdn.example/clips/loop.mp4");
  writeText(elsewhere / stableCacheKey(link), "bytes");
  EXPECT_EQ(linked.resolve(link), link.text());
  EXPECT_FALSE(linked.cachedFile(link));
  linked.evictStaleFiles({}, 0, kNow);
  EXPECT_TRUE(fs::exists(elsewhere / stableCacheKey(link)));
}

TEST(VideoCacheTest, ResolveFindsTheFileOfEverySigningOfALink) {
  TempFolder temp;
  const VideoCache cache = cacheIn(temp.path());
  const auto signedOnce = url("https://cdn.example/clips/loop.mp4?sig=one");
  const auto signedTwice = url("http://cdn.example:8443/clips/loop.mp4?sig=two");
  EXPECT_EQ(cache.resolve(signedOnce), signedOnce.text());

  const auto file = temp / stableCacheKey(signedOnce);
  writeText(file, "bytes");
  EXPECT_EQ(cache.resolve(signedOnce), player::fileLink(file));
  EXPECT_EQ(cache.resolve(signedTwice), player::fileLink(file));
  EXPECT_EQ(cache.resolve(url("https://cdn.example/clips/other.mp4")), "https://cdn.example/clips/other.mp4");
}

TEST(VideoCacheTest, ValidatedLookupChecksEachFileOnceAndDropsBadOnes) {
  TempFolder temp;
  std::map<std::string, bool> verdicts;
  int checks = 0;
  const VideoCache cache = cacheIn(temp.path(), [&](const fs::path& file) {
    ++checks;
    return verdicts[file.filename().string()];
  });
  const auto good = url("https://cdn.example/good.mp4?sig=1");
  const auto bad = url("https://cdn.example/bad.mp4");
  verdicts[stableCacheKey(good)] = true;
  writeText(temp / stableCacheKey(good), "good");
  writeText(temp / stableCacheKey(bad), "bad");

  EXPECT_FALSE(cache.validatedCachedURL(url("https://cdn.example/absent.mp4")));
  EXPECT_EQ(checks, 0);

  EXPECT_EQ(cache.validatedCachedURL(good), temp / stableCacheKey(good));
  EXPECT_EQ(cache.validatedCachedURL(url("https://cdn.example/good.mp4?sig=2")), temp / stableCacheKey(good));
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(cache.validatedCacheKeys().contains(stableCacheKey(good)));

  PrintedLines printed;
  EXPECT_FALSE(cache.validatedCachedURL(bad));
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(fs::exists(temp / stableCacheKey(bad)));
  EXPECT_EQ(printed.lines, std::vector<std::string>{"[tovix-desktop] VideoCache: evicting invalid cached video " +
                                                    stableCacheKey(bad)});

  // The memo outlives the file: the existence test still comes first.
  fs::remove(temp / stableCacheKey(good));
  EXPECT_FALSE(cache.validatedCachedURL(good));
}

using VideoCacheMediaTest = testing::GeneratedMediaTest;

TEST_F(VideoCacheMediaTest, ChecksAcceptOnlyWhatPlaysHere) {
  struct Case {
    fs::path file;
    bool video;
    bool sound;
    bool image;
    std::optional<double> duration;
  };
  const Case cases[] = {
      {clip(), true, false, false, 1.0},
      {sound(), false, true, false, std::nullopt},
      {image(), false, false, true, std::nullopt},
      {garbage(), false, false, false, std::nullopt},
      {garbage().parent_path() / "missing.mp4", false, false, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename());
    EXPECT_EQ(VideoCache::validatePlayableVideo(c.file), c.video);
    EXPECT_EQ(VideoCache::validatePlayableSound(c.file), c.sound);
    EXPECT_EQ(VideoCache::validatePlayableImage(c.file), c.image);
    const auto duration = VideoCache::videoDurationSeconds(c.file);
    ASSERT_EQ(duration.has_value(), c.duration.has_value());
    if (duration) EXPECT_NEAR(*duration, *c.duration, 0.001);
  }
}

TEST_F(VideoCacheMediaTest, ValidatedLookupWithTheRealVideoCheck) {
  TempFolder temp;
  const VideoCache cache = cacheIn(temp.path(), VideoCache::validatePlayableVideo);
  const auto clip = url("https://cdn.example/clip.mp4");
  const auto sound = url("https://cdn.example/tone.mp4");
  fs::copy_file(GeneratedMediaTest::clip(), temp / stableCacheKey(clip));
  fs::copy_file(GeneratedMediaTest::sound(), temp / stableCacheKey(sound));
  PrintedLines printed;
  EXPECT_TRUE(cache.validatedCachedURL(clip));
  EXPECT_FALSE(cache.validatedCachedURL(sound));
  EXPECT_FALSE(fs::exists(temp / stableCacheKey(sound)));
}

TEST(VideoCacheTest, FileSizeIsZeroWhenUnreadable) {
  TempFolder temp;
  writeText(temp / "five", "12345");
  EXPECT_EQ(VideoCache::fileSize(temp / "five"), 5);
  EXPECT_EQ(VideoCache::fileSize(temp / "missing"), 0);
  EXPECT_EQ(VideoCache::fileSize(temp.path()), 0);
}

TEST(VideoCacheTest, EvictionRemovesOldEntriesThatNothingKeeps) {
  TempFolder temp;
  const auto folder = temp / "videos";
  const VideoCache cache = cacheIn(folder);
  const double day = 86'400;
  const double age = 30 * day;
  const auto outside = temp / "outside.mp4";
  writeText(outside, "not ours");

  struct Entry {
    std::string name;
    platform::Date modified;
    bool kept;
  };
  const Entry entries[] = {
      {"old-referenced.mp4", kNow - 40 * day, true},
      {"old.mp4", kNow - 40 * day, false},
      {"just-old.mp4", kNow - age - 1, false},
      {"at-the-cutoff.mp4", kNow - age, true},
      {"recent.mp4", kNow - day, true},
      {".partial-1234.mp4", kNow - 40 * day, false},
      {"folder", kNow - 40 * day, false},
      {"link", kNow - 40 * day, false},
  };
  for (const auto& entry : entries) {
    const auto path = folder / entry.name;
    if (entry.name == "folder") {
      fs::create_directory(path);
      writeText(path / "inside", "x");
    } else if (entry.name == "link") {
      fs::create_symlink(outside, path);
    } else {
      writeText(path, "x");
    }
    setModified(path, entry.modified);
  }

  PrintedLines printed;
  cache.evictStaleFiles({"old-referenced.mp4"}, age, kNow);
  for (const auto& entry : entries) {
    EXPECT_EQ(fs::exists(fs::symlink_status(folder / entry.name)), entry.kept) << entry.name;
  }
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(printed.lines, std::vector<std::string>{"[tovix-desktop] VideoCache: evicted 5 stale file(s)"});

  printed.lines.clear();
  cache.evictStaleFiles({}, age, kNow);
  EXPECT_TRUE(fs::exists(folder / "at-the-cutoff.mp4"));
  EXPECT_TRUE(printed.lines.size() == 1 && printed.lines[0].ends_with("evicted 1 stale file(s)"));
}

TEST(VideoCacheTest, ReferencedKeysCoverEveryLinkOfTheClips) {
  const std::vector<TovixAnimationVideos> videos = {
      {.webm = "https://cdn.example/a.webm", .hevc = "https://cdn.example/a.mov?sig=1"},
      {.webm = std::nullopt, .hevc = "https://other.example/a.mov"},
      {.webm = "not a link", .hevc = std::nullopt},
      {.webm = std::nullopt, .hevc = "https://cdn.example/a.mov?sig=2"},
  };
  EXPECT_EQ(VideoCache::referencedCacheKeys(videos),
            (std::set<std::string>{stableCacheKey(url("https://cdn.example/a.webm")),
                                   stableCacheKey(url("https://cdn.example/a.mov")),
                                   stableCacheKey(url("https://other.example/a.mov"))}));
  EXPECT_TRUE(VideoCache::referencedCacheKeys({}).empty());
}

TEST(VideoCacheTest, CacheEventsCarryTheStageKeyAndPriorityInTheBoundContext) {
  diagnostics::testing::RecordingTimeline recording;
  VideoCache::logCacheEvent("download.started", "abc.mp4", "op-1", VideoDownloadPriority::background,
                            TovixTimelineOutcome::success, std::nullopt,
                            {{"stage", "overridden"}, {"bytes", 12}});
  diagnostics::TovixTimelineScope::withValue(
      diagnostics::TovixTimelineContext{.traceId = "trace", .parentEventId = "parent", .operationId = "outer"}, [] {
        VideoCache::logCacheEvent("download.failed", "abc.mp4", "op-2", VideoDownloadPriority::foreground,
                                  TovixTimelineOutcome::failure, "http_status", {});
      });
  diagnostics::TovixTimelineScope::withValue(diagnostics::TovixTimelineContext{.parentEventId = "parent"}, [] {
    VideoCache::logCacheEvent("cached", "abc.mp4", "op-3", VideoDownloadPriority::foreground,
                              TovixTimelineOutcome::ignored, std::nullopt, {});
  });
  recording.timeline().flush();

  const auto records = recording.records("video.cache.event");
  ASSERT_EQ(records.size(), 3u);
  for (const auto& record : records) {
    EXPECT_EQ(record["source"], "video-cache");
    EXPECT_EQ(record["level"], "detail");
    EXPECT_EQ(record["details"]["cache_key"], "abc.mp4");
  }
  EXPECT_EQ(records[0]["details"],
            (nlohmann::json{{"stage", "download.started"}, {"cache_key", "abc.mp4"}, {"priority", "background"},
                            {"bytes", 12}}));
  EXPECT_EQ(records[0]["trace_id"], "op-1");
  EXPECT_EQ(records[0]["operation_id"], "op-1");
  EXPECT_EQ(records[0]["playback_id"], "op-1");
  EXPECT_FALSE(records[0].contains("parent_event_id"));
  EXPECT_FALSE(records[0].contains("reason"));
  EXPECT_EQ(records[0]["outcome"], "success");

  EXPECT_EQ(records[1]["trace_id"], "trace");
  EXPECT_EQ(records[1]["parent_event_id"], "parent");
  EXPECT_EQ(records[1]["operation_id"], "op-2");
  EXPECT_EQ(records[1]["reason"], "http_status");
  EXPECT_EQ(records[1]["details"]["priority"], "foreground");

  EXPECT_EQ(records[2]["trace_id"], "op-3");
  EXPECT_EQ(records[2]["parent_event_id"], "parent");
}

TEST(VideoCacheTest, RetryWaitSleepsOnTheLoopUntilCancelled) {
  platform::ManualLoop loop;
  const auto wait = VideoCache::sleepingOn(loop);
  int woke = 0;
  int cancelled = 0;
  const auto waiting = [&](platform::CancellationToken token) -> platform::Task<void> {
    try {
      co_await wait(2'000'000'000, token);
      ++woke;
    } catch (const platform::CancelledError&) {
      ++cancelled;
    }
  };
  platform::spawn(loop, waiting(platform::CancellationToken()));
  loop.advance(1.9);
  EXPECT_EQ(woke, 0);
  loop.advance(0.1);
  EXPECT_EQ(woke, 1);

  platform::CancellationToken token;
  platform::spawn(loop, waiting(token));
  loop.advance(1.0);
  token.cancel();
  loop.runPending();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(woke, 1);
}

}  // namespace
}  // namespace tovix::mascot
