#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovix::server {

// Limits on what one connection may send.
struct RequestLimits {
  std::size_t maxHeaderBytes = 64 * 1024;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

// One request as framed from the bytes of a connection.
struct HttpRequest {
  std::string headerBlock;  // request line and header lines, without the blank line
  std::string firstLine;
  std::string body;
};

enum class FramingState {
  incomplete,  // wait for more bytes
  complete,    // a whole request has arrived
  tooLarge,    // the header block or the announced body exceeds the limits
};

// Whether `buffer` holds a whole request: a header end whose block is valid
// UTF-8 and, unless the request is a GET, as many body bytes as Content-Length
// announces.
FramingState framingState(std::string_view buffer, const RequestLimits& limits = {});

// The first Content-Length line's value, read as a signed decimal number.
std::optional<std::int64_t> contentLength(std::string_view headerBlock);

// Splits a buffer that is ready (complete, or all that the peer sent) into a
// request. Nothing when it has no header end or its header is not UTF-8.
std::optional<HttpRequest> frameRequest(std::string_view buffer);

// The value of the first header line whose name matches `lowerName`, e.g.
// "origin"; the request line is skipped.
std::optional<std::string> headerValue(std::string_view headerBlock, std::string_view lowerName);

}  // namespace tovix::server
