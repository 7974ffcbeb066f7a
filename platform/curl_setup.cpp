#include "platform/curl_setup.h"

#include <memory>
#include <mutex>

#include "platform/http_client.h"

namespace tovix::platform {

bool isAllowedCurlUrl(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
  const std::string schemeText = scheme ? scheme : "";
  const std::string hostText = host ? host : "";
  curl_free(scheme);
  curl_free(host);
  if (schemeText == "https") return !hostText.empty();
  return schemeText == "http" && (hostText == "127.0.0.1" || hostText == "localhost" || hostText == "[::1]");
}

void checkCurl(CURLcode code) {
  if (code != CURLE_OK) {
    throw HttpTransferError(curl_easy_strerror(code),
                            code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL);
  }
}

void initializeCurl() {
  static std::once_flag initialized;
  std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace tovix::platform
