#include "agents/sessions/agent_process_detector.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include "platform/file_descriptor.h"
#include "platform/process_executable.h"

namespace tovix::agents {

namespace {

bool isProcessId(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string lowerBaseName(const std::filesystem::path& path) {
  auto name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// argv[0]: the command line up to its first NUL, from one bounded read.
std::optional<std::string> firstArgument(const std::filesystem::path& cmdline) {
  platform::FileDescriptor fd(::open(cmdline.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  std::array<char, 4096> buffer{};
  const auto got = ::read(fd.get(), buffer.data(), buffer.size());
  if (got <= 0) return std::nullopt;
  const std::string text(buffer.data(), static_cast<std::size_t>(got));
  return text.substr(0, text.find('\0'));
}

}  // namespace

std::optional<std::set<std::string>> AgentProcessDetector::runningProcessNames() const {
  std::error_code error;
  std::filesystem::directory_iterator entries(procRoot_, error);
  if (error) return std::nullopt;
  std::set<std::string> names;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    if (error) return std::nullopt;
    const auto& entry = *entries;
    const auto name = entry.path().filename().string();
    if (!isProcessId(name)) continue;
    if (const auto executable = platform::processExecutable(entry.path())) names.insert(lowerBaseName(*executable));
    if (const auto argument = firstArgument(entry.path() / "cmdline"); argument && !argument->empty()) {
      names.insert(lowerBaseName(*argument));
    }
  }
  names.erase("");
  return names;
}

}  // namespace tovix::agents
