#pragma once

#include "platform/main_loop.h"

namespace tovix::app {

// Turns SIGINT and SIGTERM into a clean quit of the loop, and keeps SIGPIPE
// from killing the process.
class TerminationSignals {
 public:
  explicit TerminationSignals(platform::MainLoop& loop);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  platform::MainLoop& loop_;
  int signalFd_ = -1;
};

}  // namespace tovix::app
