#include "agents/installers/safe_process_runner.h"

#include <cstdio>

#include "agents/installers/local_binary_resolver.h"
#include "platform/text.h"

namespace tovix::agents {

namespace {

std::string decoded(std::string bytes) { return platform::isValidUtf8(bytes) ? std::move(bytes) : std::string(); }

}  // namespace

SafeProcessRunner::Failure SafeProcessRunner::Failure::notExecutable(const std::filesystem::path& path) {
  return Failure(Kind::notExecutable, "Command is not executable: " + path.string());
}

SafeProcessRunner::Failure SafeProcessRunner::Failure::launchFailed(const std::string& message) {
  return Failure(Kind::launchFailed, "Command failed to launch: " + message);
}

SafeProcessRunner::Failure SafeProcessRunner::Failure::timedOut(const std::filesystem::path& path, double seconds) {
  char limit[32];
  std::snprintf(limit, sizeof limit, "%.1f", seconds);
  return Failure(Kind::timedOut, path.string() + " did not finish within " + limit + "s");
}

SafeProcessRunner::Result SafeProcessRunner::run(const std::filesystem::path& executablePath,
                                                 std::vector<std::string> arguments, double timeoutSeconds,
                                                 std::size_t maxOutputBytes) const {
  if (!executablePath.is_absolute() || !LocalBinaryResolver::isExecutableFile(executablePath)) {
    throw Failure::notExecutable(executablePath);
  }
  platform::ProcessRequest request;
  request.arguments.reserve(arguments.size() + 1);
  request.arguments.push_back(executablePath.string());
  for (auto& argument : arguments) request.arguments.push_back(std::move(argument));
  request.timeoutSeconds = timeoutSeconds;
  request.outputCap = maxOutputBytes;
  request.killGraceSeconds = kTerminationGraceSeconds;

  platform::ProcessResult result = runner_.run(request);
  if (result.spawnError) throw Failure::launchFailed(result.spawnError.message());
  if (result.timedOut) throw Failure::timedOut(executablePath, timeoutSeconds);
  return Result{
      .standardOutput = decoded(std::move(result.standardOutput.bytes)),
      .standardError = decoded(std::move(result.standardError.bytes)),
      .exitStatus = result.exitCode ? *result.exitCode : 128 + result.terminatingSignal.value_or(0),
  };
}

}  // namespace tovix::agents
