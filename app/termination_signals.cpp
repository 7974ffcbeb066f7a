#include "app/termination_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tovix::app {

TerminationSignals::TerminationSignals(platform::MainLoop& loop) : loop_(loop) {
  ::signal(SIGPIPE, SIG_IGN);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGINT);
  sigaddset(&mask, SIGTERM);
  // Blocked before any thread starts, so every thread inherits the mask and
  // the signals arrive only through the descriptor.
  pthread_sigmask(SIG_BLOCK, &mask, nullptr);
  signalFd_ = signalfd(-1, &mask, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signalFd_ < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
  loop_.watch(signalFd_, [this] {
    signalfd_siginfo info{};
    while (read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) loop_.quit(0);
  });
}

TerminationSignals::~TerminationSignals() {
  loop_.unwatch(signalFd_);
  close(signalFd_);
}

}  // namespace tovix::app
