#include "platform/testing/private_display.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tovix::platform::testing {

PrivateDisplay::PrivateDisplay() {
  int numberPipe[2];
  if (pipe(numberPipe) != 0) return;
  const std::string fd = std::to_string(numberPipe[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", nullptr};
  if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
  close(numberPipe[1]);
  std::string number;
  char c;
  pollfd p{numberPipe[0], POLLIN, 0};
  while (pid_ > 0 && poll(&p, 1, 10'000) == 1 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(numberPipe[0]);
  if (!number.empty()) name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace tovix::platform::testing
