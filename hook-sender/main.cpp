#include <csignal>
#include <cstdlib>

#include "hook-sender/hook_sender.h"

int main(int argc, char** argv) {
  // A reader that went away must not end the program before it has logged.
  std::signal(SIGPIPE, SIG_IGN);
  const char* home = std::getenv("HOME");
  tovix::hook_sender::Invocation invocation{
      .arguments = {argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)},
      .home = home ? home : "",
  };
  return tovix::hook_sender::runHookSender(invocation);
}
