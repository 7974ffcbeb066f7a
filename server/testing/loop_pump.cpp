#include "server/testing/loop_pump.h"

#include <atomic>

namespace tovix::server::testing {

platform::ProcessResult runHookSender(platform::ManualLoop& loop, const std::string& binary,
                                      const std::filesystem::path& home, const std::string& source,
                                      const std::string& body) {
  platform::ProcessResult result;
  std::atomic<bool> done{false};
  std::thread runner([&] {
    result = platform::ProcessRunner().run({.arguments = {binary, "--source", source},
                                            .environment = {{"HOME", home.string()}},
                                            .standardInput = body,
                                            .timeoutSeconds = 20});
    done = true;
  });
  while (!pumpUntil(
      loop, [&] { return done.load(); }, 0.01)) {
  }
  runner.join();
  return result;
}

}  // namespace tovix::server::testing
