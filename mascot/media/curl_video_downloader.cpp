#include "mascot/media/curl_video_downloader.h"

#include <utility>

#include "mascot/media/video_download_operation.h"
#include "platform/background.h"

namespace tovix::mascot {

platform::Task<VideoDownloadResponse> CurlVideoDownloader::download(VideoDownloadRequest request,
                                                                    std::filesystem::path stagingURL,
                                                                    VideoDownloadByteProgress progress,
                                                                    platform::CancellationToken cancellation) {
  VideoDownloadOperation operation(std::move(stagingURL), std::move(progress));
  co_return co_await platform::runInBackground(transfers_, [&] {
    return operation.start(request, http_, clock_, cancellation);
  });
}

}  // namespace tovix::mascot
