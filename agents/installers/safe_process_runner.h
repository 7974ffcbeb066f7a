#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace tovix::agents {

// Runs an installed program to its end for the installers: by absolute path,
// with an argument list and no shell, a time limit and a cap on the output
// kept. Blocks the calling thread for the whole run, so callers stay off the
// main thread.
class SafeProcessRunner {
 public:
  struct Result {
    // Standard output and error as UTF-8 text; empty when they do not decode.
    std::string standardOutput;
    std::string standardError;
    // The exit code; a child ended by a signal gives 128 plus the signal.
    int exitStatus = 0;
  };

  // Why a run gave no result. what() is the readable description.
  class Failure : public std::runtime_error {
   public:
    enum class Kind { notExecutable, launchFailed, timedOut };

    // "Command is not executable: <path>"
    static Failure notExecutable(const std::filesystem::path& path);
    // "Command failed to launch: <message>"
    static Failure launchFailed(const std::string& message);
    // "<path> did not finish within <seconds, one decimal>s"
    static Failure timedOut(const std::filesystem::path& path, double seconds);

    Kind kind() const { return kind_; }

   private:
    Failure(Kind kind, const std::string& description) : std::runtime_error(description), kind_(kind) {}
    Kind kind_;
  };

  // A child still running at the time limit gets SIGTERM, and SIGKILL this
  // much later, so that no installer step leaves a program behind.
  static constexpr double kTerminationGraceSeconds = 0.2;

  explicit SafeProcessRunner(const platform::ProcessRunner& runner) : runner_(runner) {}

  // Throws Failure::notExecutable, without starting anything, when the path
  // is not an executable file; Failure::launchFailed when the program cannot
  // start; Failure::timedOut when it still runs after `timeoutSeconds` (it is
  // then stopped; a limit of 0 stops a child still running at the first
  // look). Keeps at most `maxOutputBytes` of each output.
  Result run(const std::filesystem::path& executablePath, std::vector<std::string> arguments, double timeoutSeconds,
             std::size_t maxOutputBytes) const;

 private:
  const platform::ProcessRunner& runner_;
};

}  // namespace tovix::agents
