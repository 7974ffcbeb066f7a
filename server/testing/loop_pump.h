#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/manual_loop.h"
#include "platform/process_runner.h"

namespace tovix::server::testing {

// Runs `loop` until `done` holds, while other threads post to it; false when
// `seconds` passed first.
template <class Done>
bool pumpUntil(platform::ManualLoop& loop, Done done, double seconds = 5.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (loop.runPending() == 0) std::this_thread::yield();
  }
  return true;
}

// The hook program at `binary`, run as an agent does with `home` as its home,
// on a thread of its own while the test drives the main loop.
class HookSenderRun {
 public:
  HookSenderRun(const std::string& binary, const std::filesystem::path& home, const std::string& source,
                const std::string& body, double timeoutSeconds = 20);
  // Any command line that runs the hook program, such as the shell line an
  // agent runs from its hook entry.
  HookSenderRun(std::vector<std::string> arguments, const std::filesystem::path& home, const std::string& body,
                double timeoutSeconds = 20);
  // Waits for the program.
  ~HookSenderRun();
  HookSenderRun(const HookSenderRun&) = delete;
  HookSenderRun& operator=(const HookSenderRun&) = delete;

  bool finished() const { return done_.load(); }
  // Runs `loop` until the program ended, and gives what it did.
  platform::ProcessResult finish(platform::ManualLoop& loop);

 private:
  platform::ProcessResult result_;
  std::atomic<bool> done_{false};
  std::thread runner_;
};

// Runs the hook program to its end while `loop` keeps serving.
platform::ProcessResult runHookSender(platform::ManualLoop& loop, const std::string& binary,
                                      const std::filesystem::path& home, const std::string& source,
                                      const std::string& body);

}  // namespace tovix::server::testing
