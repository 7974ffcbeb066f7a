#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

// Runs the hook program at `binary` as an agent does, with `home` as its
// home, while `loop` keeps serving.
platform::ProcessResult runHookSender(platform::ManualLoop& loop, const std::string& binary,
                                      const std::filesystem::path& home, const std::string& source,
                                      const std::string& body);

}  // namespace tovix::server::testing
