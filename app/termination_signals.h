#pragma once

namespace tovix::app {

// Turns SIGINT and SIGTERM into readability of a descriptor that the main
// loop watches, and keeps SIGPIPE from killing the process. Made before any
// thread starts, so every thread inherits the blocked signals.
class TerminationSignals {
 public:
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  int fd() const { return signalFd_; }
  // Reads the signals that arrived; true when there was one.
  bool takeArrived();

 private:
  int signalFd_ = -1;
};

}  // namespace tovix::app
