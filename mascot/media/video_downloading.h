#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/cancellation.h"
#include "platform/task.h"

namespace tovix::mascot {

// One finished transfer: the HTTP status, and where the body was staged.
struct VideoDownloadResponse {
  std::optional<int> statusCode;
  std::filesystem::path fileURL;

  friend bool operator==(const VideoDownloadResponse&, const VideoDownloadResponse&) = default;
};

// Bytes received so far, and the total when the server announced it.
using VideoDownloadByteProgress = std::function<void(std::int64_t received, std::optional<std::int64_t> expected)>;

// What a plain GET of a media link asks for.
struct VideoDownloadRequest {
  std::string url;
  double timeoutSeconds = 60;
};

// Transfers one media link into a staging file the caller names.
class VideoDownloading {
 public:
  virtual ~VideoDownloading() = default;
  // The body of any status is staged and returned with the status. Throws the
  // transfer's error, or platform::CancelledError once `cancellation` fires.
  virtual platform::Task<VideoDownloadResponse> download(VideoDownloadRequest request,
                                                         std::filesystem::path stagingURL,
                                                         VideoDownloadByteProgress progress,
                                                         platform::CancellationToken cancellation) = 0;
};

}  // namespace tovix::mascot
