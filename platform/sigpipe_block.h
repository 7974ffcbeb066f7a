#pragma once

#include <signal.h>

namespace tovix::platform {

// Blocks SIGPIPE on this thread while it lives, so that writing to a child
// that closed its standard input fails with EPIPE instead of ending the
// program. A SIGPIPE raised meanwhile is consumed before unblocking.
class SigpipeBlock {
 public:
  SigpipeBlock();
  ~SigpipeBlock();
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t sigpipe_;
  sigset_t previous_;
};

}  // namespace tovix::platform
