#include "mascot/media/video_download_operation.h"

#include <utility>

namespace tovix::mascot {

namespace {
constexpr double progressInterval = 0.15;
}

VideoDownloadOperation::VideoDownloadOperation(std::filesystem::path stagingURL, VideoDownloadByteProgress progress)
    : stagingURL_(std::move(stagingURL)), progress_(std::move(progress)) {}

VideoDownloadResponse VideoDownloadOperation::start(const VideoDownloadRequest& request,
                                                    platform::HttpDownloader& http, const platform::Clock& clock,
                                                    const platform::CancellationToken& cancellation) {
  const auto answer = http.download(
      request.url, request.timeoutSeconds, stagingURL_,
      [this, &clock](std::int64_t written, std::optional<std::int64_t> expected) {
        bytesWritten(written, expected, clock);
      },
      cancellation);
  VideoDownloadResponse response{.statusCode = std::nullopt, .fileURL = stagingURL_};
  if (answer.statusCode > 0) response.statusCode = static_cast<int>(answer.statusCode);
  return response;
}

void VideoDownloadOperation::bytesWritten(std::int64_t written, std::optional<std::int64_t> expected,
                                          const platform::Clock& clock) {
  const auto now = clock.uptime();
  const bool complete = expected && *expected > 0 && written >= *expected;
  if (!complete && now - lastProgressUpdateTime_ < progressInterval) return;
  lastProgressUpdateTime_ = now;
  if (progress_) progress_(written, expected && *expected > 0 ? expected : std::nullopt);
}

}  // namespace tovix::mascot
