#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tovix::platform {

namespace {

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The scheme and host as libcurl parses them.
bool isAllowedUrl(const std::string& url) {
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

// HTTP/0.9 and other non-HTTP replies end as one of the two reply errors;
// the URL's protocol was checked before the transfer.
void check(CURLcode code) {
  if (code != CURLE_OK) throw HttpTransferError(curl_easy_strerror(code), 
                                                 code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL);
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  static std::once_flag initialized;
  std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClientResponse CurlHttpClient::perform(const HttpClientRequest& request) {
  if (!isAllowedUrl(request.url)) throw HttpTransferError("The URL is not an https or loopback http URL");
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) throw HttpTransferError("libcurl could not start a transfer");

  std::unique_ptr<curl_slist, HeaderListDeleter> headers;
  for (const auto& [name, value] : request.headers) {
    auto* appended = curl_slist_append(headers.get(), (name + ": " + value).c_str());
    if (!appended) throw HttpTransferError("out of memory");
    headers.release();  // now owned by `appended`
    headers.reset(appended);
  }

  HttpClientResponse response;
  CURL* handle = curl.get();
  check(curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str()));
  check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
  check(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L));
  check(curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L));
  check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
  check(curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000)));
  check(curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
  check(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get()));
  if (!request.body.empty()) {
    check(curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data()));
    check(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
  }
  check(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody));
  check(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body));
  check(curl_easy_perform(handle));
  check(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode));
  return response;
}

}  // namespace tovix::platform
