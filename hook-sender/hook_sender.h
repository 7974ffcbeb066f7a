#pragma once

#include <unistd.h>

#include <span>
#include <string>

#include "hook-sender/hook_delivery.h"

namespace tovix::hook_sender {

// Everything one run takes from its surroundings.
struct Invocation {
  std::span<const char* const> arguments;  // after the program name
  std::string home;                        // the HOME folder; empty when unset
  int input = STDIN_FILENO;
  int output = STDOUT_FILENO;
  int errors = STDERR_FILENO;
  DeliveryLimits limits;
};

// Hands the hook JSON on `input` to the application and returns the exit
// status for the agent. A permission request's reply body goes to `output`;
// a failure puts one line on `errors` and ends with a status other than 2.
// Each run adds a line to the log in `~/.tovix-desktop`.
int runHookSender(const Invocation& invocation);

}  // namespace tovix::hook_sender
