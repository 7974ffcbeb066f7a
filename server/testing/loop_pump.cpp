#include "server/testing/loop_pump.h"

namespace tovix::server::testing {

HookSenderRun::HookSenderRun(const std::string& binary, const std::filesystem::path& home,
                             const std::string& source, const std::string& body, double timeoutSeconds)
    : HookSenderRun(std::vector<std::string>{binary, "--source", source}, home, body, timeoutSeconds) {}

HookSenderRun::HookSenderRun(std::vector<std::string> arguments, const std::filesystem::path& home,
                             const std::string& body, double timeoutSeconds)
    : runner_([this, arguments = std::move(arguments), home, body, timeoutSeconds] {
        result_ = platform::ProcessRunner().run({.arguments = arguments,
                                                 .environment = {{"HOME", home.string()}},
                                                 .standardInput = body,
                                                 .timeoutSeconds = timeoutSeconds});
        done_ = true;
      }) {}

HookSenderRun::~HookSenderRun() {
  if (runner_.joinable()) runner_.join();
}

platform::ProcessResult HookSenderRun::finish(platform::ManualLoop& loop) {
  while (!pumpUntil(
      loop, [&] { return finished(); }, 0.01)) {
  }
  runner_.join();
  return result_;
}

platform::ProcessResult runHookSender(platform::ManualLoop& loop, const std::string& binary,
                                      const std::filesystem::path& home, const std::string& source,
                                      const std::string& body) {
  return HookSenderRun(binary, home, source, body).finish(loop);
}

}  // namespace tovix::server::testing
