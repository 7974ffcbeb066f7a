#include "mascot/media/video_download_operation.h"

#include <gtest/gtest.h>

#include <vector>

#include "mascot/media/curl_video_downloader.h"
#include "platform/manual_loop.h"

namespace tovix::mascot {
namespace {

// Replays a scripted transfer: before each chunk the clock moves on.
class ScriptedHttpDownloader final : public platform::HttpDownloader {
 public:
  struct Chunk {
    double after;
    std::int64_t written;
    std::optional<std::int64_t> expected;
  };

  ScriptedHttpDownloader(platform::ManualClock& clock, std::vector<Chunk> chunks, long status)
      : clock_(clock), chunks_(std::move(chunks)), status_(status) {}

  platform::HttpDownloadResponse download(const std::string& url, double stallTimeoutSeconds,
                                          const std::filesystem::path& destination,
                                          const platform::HttpDownloadProgress& progress,
                                          const platform::CancellationToken& cancellation) override {
    seenUrl = url;
    seenTimeout = stallTimeoutSeconds;
    seenDestination = destination;
    seenCancellation = cancellation;
    for (const auto& chunk : chunks_) {
      clock_.advance(chunk.after);
      progress(chunk.written, chunk.expected);
    }
    return {status_};
  }

  std::string seenUrl;
  double seenTimeout = 0;
  std::filesystem::path seenDestination;
  std::optional<platform::CancellationToken> seenCancellation;

 private:
  platform::ManualClock& clock_;
  std::vector<Chunk> chunks_;
  long status_;
};

using Reports = std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>>;

TEST(VideoDownloadOperation, ReportsBytesAtMostEveryFifteenHundredthsOfASecondPlusTheLastOne) {
  struct Case {
    const char* name;
    std::vector<ScriptedHttpDownloader::Chunk> chunks;
    Reports expected;
  };
  const std::vector<Case> cases = {
      {"sized",
       {{0.2, 10, 100}, {0.06, 20, 100}, {0.06, 30, 100}, {0.06, 40, 100}, {0.01, 100, 100}},
       {{10, 100}, {40, 100}, {100, 100}}},
      {"unsized",
       {{0.2, 10, std::nullopt}, {0.1, 20, std::nullopt}, {0.1, 30, 0}, {0.01, 40, std::nullopt}},
       {{10, std::nullopt}, {30, std::nullopt}}},
      // Uptime starts at 0 and so does the last report's time.
      {"first report waits for the interval", {{0.1, 5, 50}, {0.1, 6, 50}}, {{6, 50}}},
  };
  for (const auto& [name, chunks, expected] : cases) {
    SCOPED_TRACE(name);
    platform::ManualClock clock;
    ScriptedHttpDownloader http(clock, chunks, 200);
    Reports reports;
    VideoDownloadOperation operation("/cache/.partial-1", [&](std::int64_t written, std::optional<std::int64_t> total) {
      reports.emplace_back(written, total);
    });
    operation.start({"https://media.example/a.mp4", 12}, http, clock, platform::CancellationToken());
    EXPECT_EQ(reports, expected);
  }
}

TEST(CurlVideoDownloader, RunsTheTransferOnTheQueueAndStagesWhereTheCallerSaid) {
  struct Case {
    long status;
    std::optional<int> expected;
  };
  for (const auto& [status, expected] : std::vector<Case>{{206, 206}, {404, 404}, {0, std::nullopt}}) {
    platform::ManualLoop loop;
    ScriptedHttpDownloader http(loop.clock(), {{0.2, 3, 3}}, status);
    CurlVideoDownloader downloader(http, loop, loop.clock());
    platform::CancellationToken cancellation;
    Reports reports;
    std::optional<VideoDownloadResponse> response;
    platform::spawn(loop,
                    downloader.download({"https://media.example/a.mp4?sig=x", 12}, "/cache/.partial-2",
                                        [&](std::int64_t written, std::optional<std::int64_t> total) {
                                          reports.emplace_back(written, total);
                                        },
                                        cancellation),
                    [&](platform::Outcome<VideoDownloadResponse> outcome) { response = outcome.take(); });
    loop.runPending();
    ASSERT_TRUE(response);
    EXPECT_EQ(*response, (VideoDownloadResponse{expected, "/cache/.partial-2"}));
    EXPECT_EQ(reports, (Reports{{3, 3}}));
    EXPECT_EQ(http.seenUrl, "https://media.example/a.mp4?sig=x");
    EXPECT_EQ(http.seenTimeout, 12);
    cancellation.cancel();
    EXPECT_TRUE(http.seenCancellation->isCancelled());
  }
}

}  // namespace
}  // namespace tovix::mascot
