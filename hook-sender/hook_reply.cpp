#include "hook-sender/hook_reply.h"

#include <cstddef>

#include "hook-sender/ascii_text.h"

namespace tovix::hook_sender {

namespace {

constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

bool equalsIgnoringCase(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (c != lowerCase[i]) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "HTTP/1.x NNN" followed by the end or a space and a reason phrase.
std::optional<int> statusOf(std::string_view line) {
  if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || !isDigit(line[7]) || line[8] != ' ') return std::nullopt;
  if (line.size() > 12 && line[12] != ' ') return std::nullopt;
  const auto code = decimal(line.substr(9, 3), 999);
  if (!code) return std::nullopt;
  return static_cast<int>(*code);
}

ReplyParse malformed(std::string problem) {
  ReplyParse parse;
  parse.state = ReplyParse::State::malformed;
  parse.problem = std::move(problem);
  return parse;
}

}  // namespace

ReplyParse parseHookReply(std::string_view received, bool closed) {
  const std::size_t headerEnd = received.find("\r\n\r\n");
  if (headerEnd == std::string_view::npos) {
    if (received.size() > kMaxHeaderBytes) return malformed("the reply's header is too long");
    if (!closed) return {};
    return malformed(received.empty() ? "the connection closed without a reply"
                                      : "the reply ended inside its header");
  }
  std::string_view head = received.substr(0, headerEnd);
  std::size_t lineEnd = head.find("\r\n");
  const auto status = statusOf(head.substr(0, lineEnd));
  if (!status) return malformed("the reply is not HTTP/1.x");

  ReplyParse parse;
  parse.reply.status = *status;
  std::optional<std::size_t> contentLength;
  while (lineEnd != std::string_view::npos) {
    head.remove_prefix(lineEnd + 2);
    lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return malformed("the reply has a header line without a colon");
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1), " \t");
    if (equalsIgnoringCase(name, "content-length")) {
      if (contentLength) return malformed("the reply has two Content-Length headers");
      contentLength = decimal(value, kMaxBodyBytes);
      if (!contentLength) return malformed("the reply's Content-Length is not a number up to 8 MiB");
    } else if (equalsIgnoringCase(name, "x-exit-code")) {
      if (parse.reply.exitCode) return malformed("the reply has two X-Exit-Code headers");
      const auto code = decimal(value, 255);
      if (!code) return malformed("the reply's X-Exit-Code is not a number from 0 to 255");
      parse.reply.exitCode = static_cast<int>(*code);
    } else if (equalsIgnoringCase(name, "transfer-encoding")) {
      return malformed("the reply uses a transfer encoding");
    }
  }

  const std::string_view body = received.substr(headerEnd + 4);
  if (body.size() > kMaxBodyBytes) return malformed("the reply's body is larger than 8 MiB");
  if (contentLength ? body.size() < *contentLength : !closed) {
    if (closed) return malformed("the reply ended before its body was complete");
    return {};
  }
  parse.reply.body = contentLength ? body.substr(0, *contentLength) : body;
  parse.state = ReplyParse::State::complete;
  return parse;
}

}  // namespace tovix::hook_sender
