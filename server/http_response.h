#pragma once

#include <string>
#include <string_view>

namespace tovix::server {

// "HTTP/1.1 <status>", Content-Length and Connection: close, then the body.
std::string plainResponse(std::string_view status, std::string_view body);

// The same with "Content-Type: application/json" before the length: every
// answer under /v1/ has it, also when its body is a plain sentence.
std::string jsonResponse(std::string_view status, std::string_view body);

}  // namespace tovix::server
