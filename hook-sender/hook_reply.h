#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovix::hook_sender {

// The server's HTTP reply to a hook request.
struct HookReply {
  int status = 0;
  std::optional<int> exitCode;  // the "X-Exit-Code" header, 0 to 255
  std::string body;
};

struct ReplyParse {
  enum class State { incomplete, complete, malformed };
  State state = State::incomplete;
  HookReply reply;      // when complete
  std::string problem;  // when malformed
};

// Reads the reply from the bytes received so far. The body ends after
// Content-Length bytes, or, without that header, when the server closes the
// connection (`closed`).
ReplyParse parseHookReply(std::string_view received, bool closed);

}  // namespace tovix::hook_sender
