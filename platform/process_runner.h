#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/executor.h"
#include "platform/task.h"

namespace tovix::platform {

struct ProcessRequest {
  // The program, then its arguments, handed to it verbatim: no shell is
  // involved. A program name without a slash is looked up in the PATH of this
  // process (not in a PATH given in `environment`); a name with a slash is used
  // as it is, relative to `workingFolder` when one is given.
  std::vector<std::string> arguments;
  // The child's working folder; this process's own when absent.
  std::optional<std::filesystem::path> workingFolder;
  // Variables added to the environment this process has; each replaces an
  // inherited variable of the same name.
  std::map<std::string, std::string> environment;
  // Written to the child's standard input, which is then closed. Without it
  // the child reads from /dev/null.
  std::optional<std::string> standardInput;
  // When the child is still running after `timeoutSeconds`, its process group
  // gets SIGTERM, and SIGKILL `killGraceSeconds` later.
  double timeoutSeconds = 60.0;
  double killGraceSeconds = 2.0;
  // The most bytes kept of standard output, and as many of standard error.
  std::size_t outputCap = 1 << 20;
};

struct CapturedOutput {
  std::string bytes;
  // The child wrote more than the cap; the rest was read and dropped.
  bool truncated = false;
};

struct ProcessResult {
  // Why the program could not be started (or watched); when set, nothing else
  // in the result is.
  std::error_code spawnError;
  // The code the child exited with, or else the signal that ended it.
  std::optional<int> exitCode;
  std::optional<int> terminatingSignal;
  bool timedOut = false;
  CapturedOutput standardOutput;
  CapturedOutput standardError;
};

// Runs programs as child processes. Each child gets a process group of its
// own, only descriptors 0, 1 and 2, every signal at its default disposition
// and none blocked.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs the program to its end. Blocks for at most the timeout plus the
  // grace (and the time a killed child takes to go); thread-safe.
  virtual ProcessResult run(const ProcessRequest& request) const;

  // run() on `background`; the task resumes on its own loop with the result.
  Task<ProcessResult> runAsync(WorkQueue& background, ProcessRequest request) const;
};

}  // namespace tovix::platform
