#include "platform/http_response.h"

namespace tovix::platform {

namespace {

std::string response(std::string_view status, std::string_view contentType, std::string_view body,
                     std::string_view extraHeaders) {
  std::string bytes;
  bytes.reserve(112 + extraHeaders.size() + body.size());
  bytes.append("HTTP/1.1 ").append(status).append("\r\n");
  bytes.append(contentType);
  bytes.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
  bytes.append("Connection: close\r\n");
  bytes.append(extraHeaders);
  bytes.append("\r\n");
  bytes.append(body);
  return bytes;
}

}  // namespace

std::string plainResponse(std::string_view status, std::string_view body, std::string_view extraHeaders) {
  return response(status, "", body, extraHeaders);
}

std::string jsonResponse(std::string_view status, std::string_view body, std::string_view extraHeaders) {
  return response(status, "Content-Type: application/json\r\n", body, extraHeaders);
}

}  // namespace tovix::platform
