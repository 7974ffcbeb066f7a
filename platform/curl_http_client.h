#pragma once

#include "platform/http_client.h"

namespace tovix::platform {

// HttpClient over libcurl. Sends only to https URLs and to http URLs of a
// loopback host; follows no redirects; sends the path exactly as given; the
// request's time-out bounds the whole transfer.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  HttpClientResponse perform(const HttpClientRequest& request) override;
};

}  // namespace tovix::platform
