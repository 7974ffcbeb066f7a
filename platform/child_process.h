#pragma once

#include <sys/types.h>

#include <optional>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/process_runner.h"

namespace tovix::platform {

// A started child process, as ProcessRequest describes it, with non-blocking
// pipes to its standard streams and a pidfd that becomes readable when it
// exits. A child still unreaped when this is destroyed has its process group
// killed and is reaped.
class ChildProcess {
 public:
  static std::optional<ChildProcess> spawn(const ProcessRequest& request, std::error_code& error);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Our ends of the child's standard streams; `input` is absent when the
  // request has no standard input. Close them by resetting them.
  FileDescriptor& input() { return input_; }
  FileDescriptor& output() { return output_; }
  FileDescriptor& errorOutput() { return errorOutput_; }
  int exitDescriptor() const { return pidfd_.get(); }

  // Sends `signal` to every process in the child's group.
  void signalGroup(int signal) const;
  // Waits for the child to end and returns its wait status; none when the
  // status was not to be had (a program that ignores SIGCHLD).
  std::optional<int> reap();

 private:
  ChildProcess() = default;

  pid_t pid_ = -1;
  FileDescriptor pidfd_;
  FileDescriptor input_;
  FileDescriptor output_;
  FileDescriptor errorOutput_;
};

}  // namespace tovix::platform
