#include "hook-sender/run_outcome.h"

namespace tovix::hook_sender {

RunOutcome RunOutcome::failed(std::string reason, int status) {
  for (char& c : reason) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return {.exitCode = kFailureExitCode, .failure = std::move(reason), .status = status};
}

RunOutcome RunOutcome::fromReply(const HookReply& reply, bool forAgent) {
  const bool verdict = reply.status == 200 || (reply.status == 403 && reply.exitCode);
  if (reply.status == 401) return failed("the server refused the hook token (HTTP 401)", reply.status);
  if (!verdict) return failed("the server answered HTTP " + std::to_string(reply.status), reply.status);
  return {.exitCode = reply.exitCode.value_or(0), .output = forAgent ? reply.body : std::string(),
          .status = reply.status};
}

}  // namespace tovix::hook_sender
