#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tovix::agents {

// What a running agent process reports, from a thread of its own choosing.
struct GrokACPProcessEvents {
  // Bytes the child wrote to its standard output, as they came.
  std::function<void(std::string)> onOutput;
  // Bytes the child wrote to its standard error, as they came.
  std::function<void(std::string)> onErrorOutput;
  // The child ended: its exit code, or the signal that ended it.
  std::function<void(int status)> onExit;
};

// A child process whose standard input takes the messages for the agent.
class GrokACPProcess {
 public:
  virtual ~GrokACPProcess() = default;
  virtual bool isRunning() const = 0;
  // Writes all of `bytes` to the child's standard input.
  virtual std::error_code write(std::string_view bytes) = 0;
  // Stops reporting and asks a running child to end.
  virtual void terminate() = 0;
};

// Starts `executable` with `arguments`; throws std::system_error when the
// program cannot be started.
using GrokACPProcessLauncher = std::function<std::unique_ptr<GrokACPProcess>(
    const std::filesystem::path& executable, const std::vector<std::string>& arguments, GrokACPProcessEvents events)>;

}  // namespace tovix::agents
