#include "platform/process_runner.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string_view>

#include "platform/background.h"
#include "platform/child_process.h"
#include "platform/sigpipe_block.h"

namespace tovix::platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::duration toDuration(double seconds) {
  // Clamped so that a huge limit cannot overflow the clock's arithmetic.
  return std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(std::clamp(seconds, 0.0, 1e8)));
}

int millisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

void keep(CapturedOutput& into, std::string_view data, std::size_t cap) {
  const std::size_t room = cap - std::min(cap, into.bytes.size());
  into.bytes.append(data.substr(0, room));
  if (data.size() > room) into.truncated = true;
}

// One read from a non-blocking pipe; closes it at end of file or on an error.
// Returns how many bytes came.
std::size_t readSome(FileDescriptor& fd, CapturedOutput& into, std::size_t cap) {
  if (!fd.valid()) return 0;
  char buffer[64 * 1024];
  ssize_t got;
  do {
    got = ::read(fd.get(), buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    keep(into, std::string_view(buffer, static_cast<std::size_t>(got)), cap);
    return static_cast<std::size_t>(got);
  }
  if (got == 0 || errno != EAGAIN) fd.reset();
  return 0;
}

// Reads what the pipe holds now, and not what a process still holding its
// other end goes on writing.
void drainBuffered(FileDescriptor& fd, CapturedOutput& into, std::size_t cap) {
  int buffered = 0;
  if (!fd.valid() || ::ioctl(fd.get(), FIONREAD, &buffered) != 0) return;
  for (auto left = static_cast<std::size_t>(buffered); left > 0;) {
    const std::size_t got = readSome(fd, into, cap);
    if (got == 0) return;
    left -= std::min(got, left);
  }
}

// Writes what the child takes of `pending` now; closes its input once all is
// written or when it stopped reading.
void feed(FileDescriptor& fd, std::string_view& pending) {
  const ssize_t written = ::write(fd.get(), pending.data(), pending.size());
  if (written >= 0) {
    pending.remove_prefix(static_cast<std::size_t>(written));
  } else if (errno != EINTR && errno != EAGAIN) {
    pending = {};
  }
  if (pending.empty()) fd.reset();
}

}  // namespace

ProcessResult ProcessRunner::run(const ProcessRequest& request) const {
  ProcessResult result;
  SigpipeBlock sigpipeBlock;
  auto child = ChildProcess::spawn(request, result.spawnError);
  if (!child) return result;

  std::string_view pending = request.standardInput ? std::string_view(*request.standardInput) : std::string_view();
  if (pending.empty()) child->input().reset();

  enum class Stage { running, terminating, killed };
  Stage stage = Stage::running;
  auto deadline = SteadyClock::now() + toDuration(request.timeoutSeconds);
  for (;;) {
    // poll() skips entries whose descriptor is -1, that is, closed streams.
    pollfd fds[] = {{child->exitDescriptor(), POLLIN, 0},
                    {child->output().get(), POLLIN, 0},
                    {child->errorOutput().get(), POLLIN, 0},
                    {child->input().get(), POLLOUT, 0}};
    const int timeout = stage == Stage::killed ? -1 : millisecondsUntil(deadline);
    if (::poll(fds, std::size(fds), timeout) < 0) {
      if (errno == EINTR) continue;
      child->signalGroup(SIGKILL);
      break;
    }
    if (fds[1].revents != 0) readSome(child->output(), result.standardOutput, request.outputCap);
    if (fds[2].revents != 0) readSome(child->errorOutput(), result.standardError, request.outputCap);
    if (fds[3].revents != 0) feed(child->input(), pending);
    if (fds[0].revents != 0) break;
    if (stage == Stage::killed || SteadyClock::now() < deadline) continue;
    if (stage == Stage::running) {
      result.timedOut = true;
      child->signalGroup(SIGTERM);
      child->input().reset();
      stage = Stage::terminating;
      deadline = SteadyClock::now() + toDuration(request.killGraceSeconds);
    } else {
      child->signalGroup(SIGKILL);
      stage = Stage::killed;
    }
  }
  // After a timeout nothing of the group may stay, not even what outlived the
  // child itself.
  if (result.timedOut) child->signalGroup(SIGKILL);
  // What the child wrote before it exited is all in the pipes by now.
  drainBuffered(child->output(), result.standardOutput, request.outputCap);
  drainBuffered(child->errorOutput(), result.standardError, request.outputCap);

  if (const auto status = child->reap()) {
    if (WIFEXITED(*status)) result.exitCode = WEXITSTATUS(*status);
    if (WIFSIGNALED(*status)) result.terminatingSignal = WTERMSIG(*status);
  }
  return result;
}

Task<ProcessResult> ProcessRunner::runAsync(WorkQueue& background, ProcessRequest request) const {
  co_return co_await runInBackground(background, [this, &request] { return run(request); });
}

}  // namespace tovix::platform
