#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "diagnostics/testing/recording_timeline.h"
#include "mascot/media/curl_video_downloader.h"
#include "mascot/media/tests/generated_media_test.h"
#include "mascot/media/tests/scripted_video_downloads.h"
#include "mascot/media/video_cache.h"
#include "mascot/media/video_cache_key.h"
#include "platform/curl_http_downloader.h"
#include "platform/testing/loopback_http_server.h"
#include "platform/testing/temp_folder.h"

namespace tovix::mascot {
namespace {

namespace fs = std::filesystem;
using Answer = testing::ScriptedVideoDownloader::Answer;
using Kind = CoordinatedVideoDownloadOutcome::Kind;
using Stage = VideoPreparationProgress::Stage;

std::vector<std::string> folderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class VideoCacheDownloadTest : public testing::GeneratedMediaTest {
 protected:
  struct Call {
    std::optional<CoordinatedVideoDownloadOutcome> outcome;
    std::vector<VideoPreparationProgress> progress;
    platform::CancellationToken cancellation;
  };

  void start(Call& call, const std::string& link, const std::string& operationID = "op") {
    platform::spawn(
        scripted.loop,
        cache.coordinatedDownload(*MediaURL::parse(link), VideoDownloadPriority::foreground, operationID, std::nullopt,
                                  [&call](const VideoPreparationProgress& value) { call.progress.push_back(value); },
                                  call.cancellation),
        [&call](platform::Outcome<CoordinatedVideoDownloadOutcome> outcome) { call.outcome = outcome.take(); });
  }

  // Runs the loop, through the pause before a second attempt, until `call` ends.
  void finish(Call& call) {
    scripted.loop.runPending();
    for (int step = 0; step < 10 && !call.outcome; ++step) scripted.loop.advance(0.2);
    ASSERT_TRUE(call.outcome);
  }

  Call download(const std::string& link) {
    Call call;
    start(call, link);
    finish(call);
    return call;
  }

  std::vector<std::string> stages() {
    recording.timeline().flush();
    std::vector<std::string> names;
    for (const auto& record : recording.records("video.cache.event")) names.push_back(record["details"]["stage"]);
    return names;
  }

  fs::path cached(const std::string& link) const { return folder / stableCacheKey(*MediaURL::parse(link)); }

  diagnostics::testing::RecordingTimeline recording;
  platform::testing::TempFolder temp;
  fs::path folder = temp / "videos";
  testing::ScriptedVideoDownloads scripted;
  VideoCache cache{folder,
                   VideoCache::validatePlayableVideo,
                   VideoCache::validatePlayableVideo,
                   VideoCache::validatePlayableSound,
                   [](std::uint64_t, platform::CancellationToken) -> platform::Task<void> { co_return; },
                   scripted.downloads()};
  const std::string link = "https://media.example/clips/loop.mp4?sig=abc";
};

TEST_F(VideoCacheDownloadTest, AFileInPlaceIsReturnedUncheckedWithoutARequest) {
  std::ofstream(cached(link)) << "not even a clip";
  const auto call = download(link);
  EXPECT_EQ(*call.outcome, CoordinatedVideoDownloadOutcome::cached(cached(link)));
  EXPECT_TRUE(scripted.downloader.requests.empty());
  EXPECT_TRUE(call.progress.empty());
  EXPECT_EQ(stages(), std::vector<std::string>{"cache_hit"});
}

TEST_F(VideoCacheDownloadTest, FetchesFromALoopbackServerValidatesAndPublishesUnderTheKey) {
  const std::string clipBytes = platform::testing::fileText(clip());
  platform::CurlHttpDownloader http;
  CurlVideoDownloader curl(http, scripted.loop, scripted.loop.clock());
  VideoCache viaCurl(folder, VideoCache::validatePlayableVideo, VideoCache::validatePlayableVideo,
                     VideoCache::validatePlayableSound, cache.waitBeforePreloadRetry(), scripted.downloads(&curl));
  struct Case {
    const char* name;
    std::string response;
    Kind expected;
  };
  const std::vector<Case> cases = {
      {"clip", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(clipBytes.size()) + "\r\n\r\n" + clipBytes,
       Kind::downloaded},
      {"error-page", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\n<h1>x</h1>",
       Kind::failed},
  };
  for (const auto& [name, response, expected] : cases) {
    SCOPED_TRACE(name);
    platform::testing::LoopbackHttpServer server(response);
    const std::string served = server.origin() + "/clips/" + name + ".mp4?sig=1";
    ASSERT_TRUE(MediaURL::parse(served)) << served;
    Call call;
    platform::spawn(scripted.loop,
                    viaCurl.coordinatedDownload(*MediaURL::parse(served), VideoDownloadPriority::background, "op",
                                                std::nullopt, nullptr, call.cancellation),
                    [&call](platform::Outcome<CoordinatedVideoDownloadOutcome> outcome) {
                      call.outcome = outcome.take();
                    });
    finish(call);
    EXPECT_EQ(call.outcome->kind, expected);
    EXPECT_NE(server.request().find("GET /clips/"), std::string::npos);
    if (expected == Kind::downloaded) {
      EXPECT_EQ(platform::testing::fileText(cached(served)), clipBytes);
    } else {
      EXPECT_FALSE(fs::exists(cached(served)));
    }
  }
  // Nothing staged is left behind, whatever the outcome.
  EXPECT_EQ(folderEntries(folder).size(), 1u);
}

TEST_F(VideoCacheDownloadTest, JudgesEachAttemptByStatusBodyAndCheck) {
  const std::string clipBytes = platform::testing::fileText(clip());
  const Answer ok{.status = 200, .body = clipBytes};
  const Answer reset{.transferFails = true};
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    Kind expected;
    std::size_t requests;
    std::vector<std::string> stages;
  };
  const std::vector<Case> cases = {
      {"503 then a clip", {{503, "busy"}, ok}, Kind::downloaded, 2,
       {"download_queued", "download_started", "download_received", "retry_scheduled", "download_started",
        "download_received", "validation_started", "validation_succeeded", "published"}},
      {"503 twice", {{503, "busy"}, {503, "busy"}}, Kind::retryableFailure, 2, {}},
      {"404 ends at once", {{404, "<html>gone</html>"}}, Kind::failed, 1, {}},
      {"a 2xx other than 200 is a download", {{203, clipBytes}}, Kind::downloaded, 1, {}},
      {"403", {{403, "anything"}}, Kind::expiredCredentials, 1, {}},
      {"401", {{401, ""}}, Kind::expiredCredentials, 1, {}},
      {"400 expired token", {{400, "<Error><Code>ExpiredToken</Code></Error>"}}, Kind::expiredCredentials, 1, {}},
      {"400 other", {{400, R"({"code": "ExpiredToken"})"}}, Kind::failed, 1, {}},
      {"transfer fails twice", {reset, reset}, Kind::retryableFailure, 2, {}},
      {"transfer fails once", {reset, ok}, Kind::downloaded, 2, {}},
      {"not a clip twice", {{200, "<html>sign in</html>"}, {200, "<html>sign in</html>"}}, Kind::failed, 2,
       {"download_queued", "download_started", "download_received", "validation_started", "retry_scheduled",
        "download_started", "download_received", "validation_started", "validation_failed"}},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const auto& [name, answers, expected, requests, expectedStages] = cases[index];
    SCOPED_TRACE(name);
    const std::string caseLink = "https://media.example/case" + std::to_string(index) + ".mp4?sig=x";
    scripted.downloader.script(caseLink, answers);
    scripted.downloader.requests.clear();
    scripted.downloader.stagingFiles.clear();
    const auto before = stages().size();

    const auto call = download(caseLink);
    EXPECT_EQ(call.outcome->kind, expected);
    EXPECT_EQ(scripted.downloader.requests.size(), requests);
    EXPECT_EQ(fs::exists(cached(caseLink)), expected == Kind::downloaded);
    if (expected != Kind::downloaded) {
      ASSERT_FALSE(call.progress.empty());
      EXPECT_EQ(call.progress.back(), VideoPreparationProgress::failed());
    }
    // Each attempt stages under a name of its own, and none is left.
    if (requests == 2) EXPECT_NE(scripted.downloader.stagingFiles[0], scripted.downloader.stagingFiles[1]);
    for (const auto& staged : scripted.downloader.stagingFiles) {
      EXPECT_EQ(staged.parent_path(), folder);
      EXPECT_EQ(staged.filename().string().rfind(".partial-", 0), 0u);
      EXPECT_EQ(staged.extension(), ".mp4");
      EXPECT_FALSE(fs::exists(staged));
    }
    if (!expectedStages.empty()) {
      const auto all = stages();
      EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                expectedStages);
    }
  }
  // Signed links never reach the timeline with their signature.
  recording.timeline().flush();
  for (const auto& record : recording.records()) EXPECT_EQ(record.dump().find("sig="), std::string::npos);
}

TEST_F(VideoCacheDownloadTest, CallersOfOneKeyShareOneTransfer) {
  const std::string resigned = "https://media.example/clips/loop.mp4?sig=other";
  scripted.downloader.script(link, {{.status = 200, .body = platform::testing::fileText(clip())}});
  scripted.downloader.hold(link);
  Call first;
  Call second;
  start(first, link, "op-1");
  scripted.loop.runPending();
  start(second, resigned, "op-2");
  scripted.loop.runPending();
  scripted.downloader.release(link);
  finish(first);
  finish(second);

  EXPECT_EQ(scripted.downloader.requests, std::vector<std::string>{link});
  EXPECT_EQ(*first.outcome, CoordinatedVideoDownloadOutcome::downloaded(cached(link)));
  EXPECT_EQ(*second.outcome, *first.outcome);
  const auto all = stages();
  EXPECT_EQ(std::count(all.begin(), all.end(), "download_joined"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "published"), 1);
}

TEST_F(VideoCacheDownloadTest, RefusesLinksItMayNotFetchWithoutARequest) {
  for (const std::string refused : {"http://media.example/a.mp4", "file:///etc/passwd", "ftp://media.example/a.mp4"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(download(refused).outcome->kind, Kind::failed);
  }
  EXPECT_TRUE(scripted.downloader.requests.empty());
}

TEST(VideoCacheExpiredCredentials, ReadsTheStatusAndOnlyAn400sBody) {
  struct Case {
    int status;
    std::optional<std::string> body;
    bool expired;
  };
  const std::vector<Case> cases = {
      {401, std::nullopt, true},
      {403, "<html>forbidden</html>", true},
      {400, "<Error><Code>ExpiredToken</Code></Error>", true},
      {400, R"({"error":{"code":"ExpiredToken"}})", true},
      {400, R"({"code": "ExpiredToken"})", false},
      {400, "<Code>expiredtoken</Code>", false},
      {400, "", false},
      {400, std::nullopt, false},
      {400, std::string("\xff<Code>ExpiredToken</Code>"), false},
      {404, "<Code>ExpiredToken</Code>", false},
      {500, std::nullopt, false},
  };
  for (const auto& [status, body, expired] : cases) {
    EXPECT_EQ(VideoCache::isExpiredCredentialResponse(status, body), expired) << status << " " << body.value_or("-");
  }
}

}  // namespace
}  // namespace tovix::mascot
