#pragma once

#include <string>

#include "hook-sender/hook_reply.h"

namespace tovix::hook_sender {

// How one run ends: what goes to standard output, the exit status, and on
// failure the one-line reason for standard error and the log.
struct RunOutcome {
  // Never 2, which agents read as "deny".
  static constexpr int kFailureExitCode = 1;

  int exitCode = 0;
  std::string output;
  std::string failure;  // empty when the hook was handed over
  int status = 0;       // the reply's HTTP status, 0 without a reply

  // Control characters in `reason` become "?", so it stays one line.
  static RunOutcome failed(std::string reason, int status = 0);

  // The server's verdict: "200 OK", or "403 Forbidden" with "X-Exit-Code",
  // ends with the header's status (0 when a 200 has none). Anything else is a
  // failure. The body is the agent's only when `forAgent`: other events are
  // acknowledged with a body that is not meant for it.
  static RunOutcome fromReply(const HookReply& reply, bool forAgent);
};

}  // namespace tovix::hook_sender
