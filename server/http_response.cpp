#include "server/http_response.h"

namespace tovix::server {

namespace {

std::string response(std::string_view status, std::string_view extraHeaders, std::string_view body) {
  std::string bytes;
  bytes.reserve(96 + body.size());
  bytes.append("HTTP/1.1 ").append(status).append("\r\n");
  bytes.append(extraHeaders);
  bytes.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
  bytes.append("Connection: close\r\n\r\n");
  bytes.append(body);
  return bytes;
}

}  // namespace

std::string plainResponse(std::string_view status, std::string_view body) { return response(status, "", body); }

std::string jsonResponse(std::string_view status, std::string_view body) {
  return response(status, "Content-Type: application/json\r\n", body);
}

}  // namespace tovix::server
