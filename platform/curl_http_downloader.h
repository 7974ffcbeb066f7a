#pragma once

#include "platform/http_downloader.h"

namespace tovix::platform {

// HttpDownloader over libcurl, to https URLs and http URLs of a loopback host;
// follows no redirects and keeps no cache.
class CurlHttpDownloader final : public HttpDownloader {
 public:
  CurlHttpDownloader();
  HttpDownloadResponse download(const std::string& url, double stallTimeoutSeconds,
                                const std::filesystem::path& destination,
                                const HttpDownloadProgress& progress, const CancellationToken& cancellation) override;
};

}  // namespace tovix::platform
