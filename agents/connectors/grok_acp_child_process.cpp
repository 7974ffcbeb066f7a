#include "agents/connectors/grok_acp_child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sigpipe_block.h"

namespace tovix::agents {

namespace {

// How long a write waits for a child that does not read its input.
constexpr int kWriteTimeoutMilliseconds = 5000;

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

std::unique_ptr<GrokACPProcess> GrokACPChildProcess::launch(const std::filesystem::path& executable,
                                                            const std::vector<std::string>& arguments,
                                                            GrokACPProcessEvents events) {
  platform::ProcessRequest request;
  request.arguments.push_back(executable.string());
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  // Present, so that the child gets a pipe for its input rather than /dev/null.
  request.standardInput = "";
  std::error_code error;
  auto child = platform::ChildProcess::spawn(request, error);
  if (!child) throw std::system_error(error, "could not start " + executable.string());
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) throw std::system_error(lastError(), "could not watch " + executable.string());
  return std::unique_ptr<GrokACPProcess>(new GrokACPChildProcess(
      std::move(*child), platform::FileDescriptor(wake[0]), platform::FileDescriptor(wake[1]), std::move(events)));
}

GrokACPChildProcess::GrokACPChildProcess(platform::ChildProcess child, platform::FileDescriptor wakeRead,
                                         platform::FileDescriptor wakeWrite, GrokACPProcessEvents events)
    : child_(std::move(child)),
      wakeRead_(std::move(wakeRead)),
      wakeWrite_(std::move(wakeWrite)),
      events_(std::move(events)),
      watcher_([this] { watch(); }) {}

GrokACPChildProcess::~GrokACPChildProcess() {
  terminate();
  watcher_.join();
}

std::error_code GrokACPChildProcess::write(std::string_view bytes) {
  const platform::SigpipeBlock sigpipeBlock;
  auto& input = child_.input();
  while (!bytes.empty()) {
    const ssize_t written = ::write(input.get(), bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return lastError();
    pollfd writable{input.get(), POLLOUT, 0};
    const int ready = ::poll(&writable, 1, kWriteTimeoutMilliseconds);
    if (ready == 0) return std::make_error_code(std::errc::timed_out);
    if (ready < 0 && errno != EINTR) return lastError();
  }
  return {};
}

void GrokACPChildProcess::terminate() {
  if (!reporting_.exchange(false)) return;
  {
    std::lock_guard lock(childMutex_);
    if (running_) child_.signalGroup(SIGTERM);
  }
  const char byte = 0;
  [[maybe_unused]] const auto ignored = ::write(wakeWrite_.get(), &byte, 1);
}

void GrokACPChildProcess::report(platform::FileDescriptor& stream, const std::function<void(std::string)>& onBytes) {
  char buffer[64 * 1024];
  ssize_t got;
  do {
    got = ::read(stream.get(), buffer, sizeof buffer);
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    if (reporting_) onBytes(std::string(buffer, static_cast<std::size_t>(got)));
  } else if (got == 0 || errno != EAGAIN) {
    stream.reset();
  }
}

void GrokACPChildProcess::watch() {
  for (;;) {
    // poll() skips closed streams (descriptor -1).
    pollfd fds[] = {{wakeRead_.get(), POLLIN, 0},
                    {child_.output().get(), POLLIN, 0},
                    {child_.errorOutput().get(), POLLIN, 0},
                    {child_.exitDescriptor(), POLLIN, 0}};
    if (::poll(fds, std::size(fds), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents != 0) return;
    if (fds[1].revents != 0) report(child_.output(), events_.onOutput);
    if (fds[2].revents != 0) report(child_.errorOutput(), events_.onErrorOutput);
    // The child's last words come before its end; its own children may keep
    // the pipes open, so they are not waited for.
    if (fds[3].revents != 0 && fds[1].revents == 0 && fds[2].revents == 0) break;
  }
  std::optional<int> status;
  {
    std::lock_guard lock(childMutex_);
    status = child_.reap();
    running_ = false;
  }
  int code = 0;
  if (status && WIFEXITED(*status)) code = WEXITSTATUS(*status);
  if (status && WIFSIGNALED(*status)) code = WTERMSIG(*status);
  if (reporting_) events_.onExit(code);
}

}  // namespace tovix::agents
