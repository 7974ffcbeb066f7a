#include "platform/xdg_link_launcher.h"

namespace tovix::platform {

namespace {

constexpr std::string_view kOpener = "xdg-open";

std::string launchFailure(const ProcessResult& result) {
  const std::string opener(kOpener);
  if (result.spawnError) return opener + " could not start: " + result.spawnError.message();
  if (result.timedOut) return opener + " did not finish in time";
  if (result.terminatingSignal) return opener + " was ended by signal " + std::to_string(*result.terminatingSignal);
  if (result.exitCode != 0) return opener + " failed with exit status " + std::to_string(result.exitCode.value_or(-1));
  return {};
}

}  // namespace

LinkLaunch XdgLinkLauncher::open(const std::string& link) const {
  const auto program = findProgram_ ? findProgram_(kOpener) : std::nullopt;
  if (!program) return {.failure = std::string(kOpener) + " is not installed"};
  // Small: xdg-open prints little, and nothing of it is kept.
  constexpr std::size_t kOutputCap = 4096;
  auto failure = launchFailure(processes_.run(
      {.arguments = {program->string(), link}, .timeoutSeconds = kTimeoutSeconds, .outputCap = kOutputCap}));
  return {.opened = failure.empty(), .failure = std::move(failure)};
}

}  // namespace tovix::platform
