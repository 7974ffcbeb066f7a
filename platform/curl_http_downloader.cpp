#include "platform/curl_http_downloader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/curl_setup.h"
#include "platform/file_descriptor.h"
#include "platform/http_client.h"

namespace tovix::platform {

namespace {

// What the libcurl callbacks of one transfer share.
struct Transfer {
  CURL* handle;
  int file;
  const HttpDownloadProgress& progress;
  const CancellationToken& cancellation;
  std::int64_t written = 0;
  std::error_code writeError;
};

std::optional<std::int64_t> announcedLength(CURL* handle) {
  curl_off_t length = -1;
  if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length <= 0) {
    return std::nullopt;
  }
  return length;
}

// Returning less than `count` ends the transfer with a write error.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const auto total = size * count;
  if (transfer.cancellation.isCancelled()) return 0;
  for (std::size_t done = 0; done < total;) {
    const auto wrote = ::write(transfer.file, data + done, total - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      transfer.writeError = std::error_code(errno, std::generic_category());
      return 0;
    }
    done += static_cast<std::size_t>(wrote);
  }
  transfer.written += static_cast<std::int64_t>(total);
  if (transfer.progress) transfer.progress(transfer.written, announcedLength(transfer.handle));
  return total;
}

// Also runs while the body stalls, so a cancellation lands without new bytes.
int checkCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(context)->cancellation.isCancelled() ? 1 : 0;
}

}  // namespace

CurlHttpDownloader::CurlHttpDownloader() { initializeCurl(); }

HttpDownloadResponse CurlHttpDownloader::download(const std::string& url, double stallTimeoutSeconds,
                                                  const std::filesystem::path& destination,
                                                  const HttpDownloadProgress& progress,
                                                  const CancellationToken& cancellation) {
  if (!isAllowedCurlUrl(url)) throw HttpTransferError("The URL is not an https or loopback http URL");
  cancellation.throwIfCancelled();
  FileDescriptor file(::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) {
    throw std::filesystem::filesystem_error("cannot create the download file", destination,
                                            std::error_code(errno, std::generic_category()));
  }
  CurlHandle curl(curl_easy_init());
  if (!curl) throw HttpTransferError("libcurl could not start a transfer");

  CURL* handle = curl.get();
  Transfer transfer{handle, file.get(), progress, cancellation};
  const auto stallSeconds = std::max(1L, static_cast<long>(stallTimeoutSeconds));
  checkCurl(curl_easy_setopt(handle, CURLOPT_URL, url.c_str()));
  checkCurl(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
  checkCurl(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stallTimeoutSeconds * 1000)));
  checkCurl(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, stallSeconds));
  checkCurl(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody));
  checkCurl(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer));
  checkCurl(curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancelled));
  checkCurl(curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer));

  const auto result = curl_easy_perform(handle);
  cancellation.throwIfCancelled();
  if (transfer.writeError) {
    throw std::filesystem::filesystem_error("cannot write the download file", destination, transfer.writeError);
  }
  checkCurl(result);
  HttpDownloadResponse response;
  checkCurl(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode));
  return response;
}

}  // namespace tovix::platform
