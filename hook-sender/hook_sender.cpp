#include "hook-sender/hook_sender.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "hook-sender/bounded_read.h"
#include "hook-sender/command_line.h"
#include "hook-sender/hook_delivery.h"
#include "hook-sender/hook_body.h"
#include "hook-sender/hook_request.h"
#include "hook-sender/run_log.h"
#include "hook-sender/run_outcome.h"
#include "hook-sender/server_access.h"

namespace tovix::hook_sender {

namespace {

constexpr std::size_t kMaxInputBytes = 8 * 1024 * 1024;

int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd writable{fd, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

RunOutcome handOver(const std::string& runtimeFolder, const std::optional<std::string>& source,
                    std::optional<std::string>& hookName) {
  auto input = readBounded(STDIN_FILENO, kMaxInputBytes);
  if (input.error != 0) {
    return RunOutcome::failed(std::string("cannot read standard input: ") + std::strerror(input.error));
  }
  if (input.tooLarge) return RunOutcome::failed("the hook JSON on standard input is larger than 8 MiB");
  const auto scan = HookBody::scan(input.data);
  hookName = scan.hookEventName;

  if (runtimeFolder.empty()) return RunOutcome::failed("HOME is not set");
  std::string error;
  const auto access = ServerAccess::read(runtimeFolder, error);
  if (!access) return RunOutcome::failed(error);

  const std::string body = source ? withSource(input.data, scan, *source) : std::move(input.data);
  const bool permission = scan.isPermissionRequest();
  const auto request = hookRequest(body, access->port, access->token);
  const auto reply = deliverHook(access->port, request, permission, DeliveryLimits{}, error);
  if (!reply) return RunOutcome::failed(error);
  return RunOutcome::fromReply(*reply, permission);
}

}  // namespace

int runHookSender(const Invocation& invocation) {
  const auto started = std::chrono::steady_clock::now();
  const std::string runtimeFolder = invocation.home.empty() ? std::string() : invocation.home + "/.tovix-desktop";
  std::string error;
  const auto commandLine = CommandLine::parse(invocation.arguments, error);
  if (commandLine && commandLine->help) return writeAll(STDOUT_FILENO, CommandLine::usage()) == 0 ? 0 : 1;
  const std::optional<std::string> source = commandLine ? commandLine->source : std::nullopt;
  std::optional<std::string> hookName;
  auto outcome = commandLine ? handOver(runtimeFolder, source, hookName) : RunOutcome::failed(error);

  if (const int failure = writeAll(STDOUT_FILENO, outcome.output)) {
    outcome = RunOutcome::failed(std::string("cannot write the reply to standard output: ") + std::strerror(failure),
                                 outcome.status);
  }
  if (!outcome.failure.empty()) writeAll(STDERR_FILENO, "hook-sender: " + outcome.failure + "\n");
  if (!runtimeFolder.empty()) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    RunLog log(runtimeFolder);
    log.append(RunLog::line(std::chrono::system_clock::now(), source, hookName, outcome, elapsed));
  }
  return outcome.exitCode;
}

}  // namespace tovix::hook_sender
