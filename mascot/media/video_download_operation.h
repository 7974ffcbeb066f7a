#pragma once

#include <filesystem>

#include "mascot/media/video_downloading.h"
#include "platform/clock.h"
#include "platform/http_downloader.h"

namespace tovix::mascot {

// One transfer into a staging file, with its byte progress thinned out to one
// report per 0.15 s of `clock` uptime; the report that reaches the announced
// length always passes. Blocking: run it off the main loop.
class VideoDownloadOperation {
 public:
  VideoDownloadOperation(std::filesystem::path stagingURL, VideoDownloadByteProgress progress);

  // Called once per object. Throws as platform::HttpDownloader does.
  VideoDownloadResponse start(const VideoDownloadRequest& request, platform::HttpDownloader& http,
                              const platform::Clock& clock, const platform::CancellationToken& cancellation);

 private:
  void bytesWritten(std::int64_t written, std::optional<std::int64_t> expected, const platform::Clock& clock);

  const std::filesystem::path stagingURL_;
  const VideoDownloadByteProgress progress_;
  // Only the transferring thread touches it.
  double lastProgressUpdateTime_ = 0;
};

}  // namespace tovix::mascot
