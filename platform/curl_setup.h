#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace tovix::platform {

// Whether libcurl may fetch `url`: https to any host, or http to a loopback
// host, as libcurl itself parses the URL.
bool isAllowedCurlUrl(const std::string& url);

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// Throws HttpTransferError for a failed libcurl call. HTTP/0.9 and other
// non-HTTP replies end as one of the two reply errors; the URL's protocol is
// checked before a transfer.
void checkCurl(CURLcode code);

// Initializes libcurl once per process, before the first transfer.
void initializeCurl();

}  // namespace tovix::platform
