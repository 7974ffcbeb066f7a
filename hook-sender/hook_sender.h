#pragma once

#include <span>
#include <string>

namespace tovix::hook_sender {

// Everything one run takes from its surroundings besides the standard streams.
struct Invocation {
  std::span<const char* const> arguments;  // after the program name
  std::string home;                        // the HOME folder; empty when unset
};

// Hands the hook JSON on standard input to the application and returns the
// exit status for the agent. A permission request's reply body goes to
// standard output; a failure puts one line on standard error and ends with a
// status other than 2. Each run adds a line to the log in `~/.tovix-desktop`;
// a run with --help only prints the usage.
int runHookSender(const Invocation& invocation);

}  // namespace tovix::hook_sender
