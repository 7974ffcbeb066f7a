#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <memory>

#include "platform/curl_setup.h"

namespace tovix::platform {

namespace {

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient() { initializeCurl(); }

HttpClientResponse CurlHttpClient::perform(const HttpClientRequest& request) {
  if (!isAllowedCurlUrl(request.url)) throw HttpTransferError("The URL is not an https or loopback http URL");
  CurlHandle curl(curl_easy_init());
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
  checkCurl(curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str()));
  checkCurl(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
  checkCurl(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
  checkCurl(curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000)));
  checkCurl(curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
  checkCurl(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get()));
  if (!request.body.empty()) {
    checkCurl(curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data()));
    checkCurl(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
  }
  checkCurl(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody));
  checkCurl(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body));
  checkCurl(curl_easy_perform(handle));
  checkCurl(curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode));
  return response;
}

}  // namespace tovix::platform
