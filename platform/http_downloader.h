#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/cancellation.h"

namespace tovix::platform {

struct HttpDownloadResponse {
  long statusCode = 0;
};

// Bytes written so far, and the whole length when the server announced one.
using HttpDownloadProgress = std::function<void(std::int64_t written, std::optional<std::int64_t> expected)>;

// Streams one response body into a file, so large bodies never sit in
// memory. Blocks until the transfer ends: callers run it off the main loop.
class HttpDownloader {
 public:
  virtual ~HttpDownloader() = default;
  // GETs `url` with no request headers. `stallTimeoutSeconds` bounds the
  // connection and any stall of the body, not the whole transfer, so a long
  // download that keeps moving is never cut off.
  // Writes the body of any status to `destination` (created or truncated,
  // 0600) and returns the status; judging it is the caller's business.
  // `progress` runs on the transferring thread after each written chunk.
  // Throws HttpTransferError when the transfer fails, CancelledError once
  // `cancellation` is cancelled, std::filesystem::filesystem_error when the
  // file cannot be written.
  virtual HttpDownloadResponse download(const std::string& url, double stallTimeoutSeconds,
                                        const std::filesystem::path& destination, const HttpDownloadProgress& progress,
                                        const CancellationToken& cancellation) = 0;
};

}  // namespace tovix::platform
