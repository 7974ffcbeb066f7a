#include "hook-sender/hook_request.h"

namespace tovix::hook_sender {

std::string hookRequest(std::string_view body, std::uint16_t port, std::string_view token) {
  std::string request;
  request.reserve(body.size() + token.size() + 160);
  request.append("POST /hook HTTP/1.1\r\nHost: 127.0.0.1:").append(std::to_string(port));
  request.append("\r\nContent-Type: application/json\r\nContent-Length: ").append(std::to_string(body.size()));
  request.append("\r\nAuthorization: Bearer ").append(token);
  request.append("\r\nConnection: close\r\n\r\n").append(body);
  return request;
}

}  // namespace tovix::hook_sender
