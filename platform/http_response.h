#pragma once

#include <string>
#include <string_view>

namespace tovix::platform {

// One whole HTTP/1.1 response that closes its connection: "HTTP/1.1
// <status>", Content-Length and "Connection: close", then `extraHeaders`
// (whole lines, each ending in CR LF), a blank line and the body.
std::string plainResponse(std::string_view status, std::string_view body, std::string_view extraHeaders = {});

// The same with "Content-Type: application/json" before the length.
std::string jsonResponse(std::string_view status, std::string_view body, std::string_view extraHeaders = {});

}  // namespace tovix::platform
