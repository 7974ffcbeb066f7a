#include "hook-sender/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace tovix::hook_sender {

namespace {

// A hook name comes from the agent's JSON; only a short, plain form of it goes into the log.
std::string plainName(const std::optional<std::string>& name) {
  constexpr std::size_t kMaxLength = 64;
  if (!name || name->empty()) return "-";
  std::string plain = name->substr(0, kMaxLength);
  for (char& c : plain) {
    if (c <= ' ' || c >= 0x7f) c = '?';
  }
  return plain;
}

std::string utcTime(std::chrono::system_clock::time_point time) {
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis % 1000));
  return std::string(text, length) + fraction;
}

int openLog(const std::string& path) {
  // Non-blocking, so that a FIFO put in its place cannot hold the program up.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat info{};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

RunLog::RunLog(std::string runtimeFolder) : folder_(std::move(runtimeFolder)) {}

std::string RunLog::line(std::chrono::system_clock::time_point time, const std::optional<std::string>& source,
                         const std::optional<std::string>& hookName, const RunOutcome& outcome,
                         std::chrono::milliseconds elapsed) {
  std::string text = utcTime(time);
  text.append(" source=").append(source.value_or("-"));
  text.append(" hook=").append(plainName(hookName));
  text.append(" status=").append(std::to_string(outcome.status));
  text.append(" exit=").append(std::to_string(outcome.exitCode));
  text.append(" ms=").append(std::to_string(elapsed.count()));
  if (!outcome.failure.empty()) text.append(" error=").append(outcome.failure);
  return text;
}

void RunLog::append(std::string_view line) const {
  ::mkdir(folder_.c_str(), 0700);
  const std::string file = path();
  int fd = openLog(file);
  if (fd < 0) return;
  struct stat info{};
  if (::fstat(fd, &info) == 0 && static_cast<std::size_t>(info.st_size) + line.size() + 1 > kMaxBytes) {
    ::close(fd);
    ::rename(file.c_str(), (file + ".1").c_str());
    if ((fd = openLog(file)) < 0) return;
  }
  std::string text(line);
  text.push_back('\n');
  // One write to a file opened for appending, so lines of runs at the same time do not mix.
  [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
  ::close(fd);
}

}  // namespace tovix::hook_sender
