#include "server/http_request.h"

#include <utility>

#include "platform/text.h"

namespace tovix::server {

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Calls `visit(line)` for each line of the block split at CR LF, the request
// line first; stops when it returns true.
template <class Visit>
void forEachLine(std::string_view block, Visit visit) {
  for (;;) {
    const auto end = block.find("\r\n");
    if (visit(block.substr(0, end))) return;
    if (end == std::string_view::npos) return;
    block.remove_prefix(end + 2);
  }
}

}  // namespace

std::optional<std::int64_t> contentLength(std::string_view headerBlock) {
  std::optional<std::int64_t> result;
  forEachLine(headerBlock, [&](std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const auto name = platform::lowercasedForMatching(platform::trimWhitespaceAndNewlines(line.substr(0, colon)));
    if (name != "content-length") return false;
    result = platform::parseSignedDecimal(platform::trimWhitespaceAndNewlines(line.substr(colon + 1)));
    return true;
  });
  return result;
}

std::optional<std::string> headerValue(std::string_view headerBlock, std::string_view lowerName) {
  std::optional<std::string> result;
  bool requestLine = true;
  forEachLine(headerBlock, [&](std::string_view line) {
    if (std::exchange(requestLine, false)) return false;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    if (platform::lowercasedForMatching(platform::trimWhitespaceAndNewlines(line.substr(0, colon))) != lowerName)
      return false;
    result = std::string(platform::trimWhitespaceAndNewlines(line.substr(colon + 1)));
    return true;
  });
  return result;
}

FramingState framingState(std::string_view buffer, const RequestLimits& limits) {
  const auto headerEnd = buffer.find(kHeaderEnd);
  if (headerEnd == std::string_view::npos) {
    return buffer.size() > limits.maxHeaderBytes + kHeaderEnd.size() ? FramingState::tooLarge
                                                                     : FramingState::incomplete;
  }
  if (headerEnd > limits.maxHeaderBytes) return FramingState::tooLarge;
  const auto header = buffer.substr(0, headerEnd);
  if (!platform::isValidUtf8(header)) return FramingState::incomplete;
  if (startsWith(header, "GET ")) return FramingState::complete;
  const auto length = contentLength(header);
  if (!length) return FramingState::complete;
  if (*length > 0 && static_cast<std::uint64_t>(*length) > limits.maxBodyBytes) return FramingState::tooLarge;
  const auto received = buffer.size() - headerEnd - kHeaderEnd.size();
  return *length <= 0 || received >= static_cast<std::uint64_t>(*length) ? FramingState::complete
                                                                          : FramingState::incomplete;
}

std::optional<HttpRequest> frameRequest(std::string_view buffer) {
  const auto headerEnd = buffer.find(kHeaderEnd);
  if (headerEnd == std::string_view::npos) return std::nullopt;
  HttpRequest request;
  request.headerBlock = buffer.substr(0, headerEnd);
  if (!platform::isValidUtf8(request.headerBlock)) return std::nullopt;
  request.firstLine = request.headerBlock.substr(0, request.headerBlock.find("\r\n"));
  auto body = buffer.substr(headerEnd + kHeaderEnd.size());
  if (const auto length = contentLength(request.headerBlock); length && *length >= 0 &&
                                                               static_cast<std::uint64_t>(*length) < body.size())
    body = body.substr(0, static_cast<std::size_t>(*length));
  request.body = body;
  return request;
}

}  // namespace tovix::server
