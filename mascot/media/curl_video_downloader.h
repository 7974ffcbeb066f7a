#pragma once

#include "mascot/media/video_downloading.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/http_downloader.h"

namespace tovix::mascot {

// Runs each transfer as a new VideoDownloadOperation on `transfers` (a
// background queue) and resumes the caller on its own loop. Keeps no state
// between calls and no copy of any body.
class CurlVideoDownloader final : public VideoDownloading {
 public:
  CurlVideoDownloader(platform::HttpDownloader& http, platform::WorkQueue& transfers, const platform::Clock& clock)
      : http_(http), transfers_(transfers), clock_(clock) {}

  platform::Task<VideoDownloadResponse> download(VideoDownloadRequest request, std::filesystem::path stagingURL,
                                                 VideoDownloadByteProgress progress,
                                                 platform::CancellationToken cancellation) override;

 private:
  platform::HttpDownloader& http_;
  platform::WorkQueue& transfers_;
  const platform::Clock& clock_;
};

}  // namespace tovix::mascot
