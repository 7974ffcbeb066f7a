#include "focus/process_table.h"

#include <algorithm>
#include <sstream>

#include "platform/files.h"
#include "platform/process_executable.h"
#include "platform/text.h"

namespace tovix::focus {

namespace {

constexpr std::size_t kProcFileCap = 64 * 1024;
constexpr std::size_t kShortNameLength = 15;

std::optional<std::string> readProcFile(const std::filesystem::path& path) {
  std::error_code error;
  return platform::readFile(path, kProcFileCap, error);
}

std::optional<std::int32_t> asProcessId(std::string_view text) {
  const auto value = platform::parseSignedDecimal(text);
  if (!value || *value < 0 || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// The device path of a terminal named by its device number (the "tty_nr"
// field), for the pseudo-terminals and virtual consoles that shells run on.
std::optional<std::string> terminalPath(std::uint64_t device) {
  const auto major = (device >> 8) & 0xfff;
  const auto minor = (device & 0xff) | ((device >> 12) & 0xfff00);
  if (major >= 136 && major <= 143) return "/dev/pts/" + std::to_string((major - 136) * 256 + minor);
  if (major == 4 && minor < 64) return "/dev/tty" + std::to_string(minor);
  return std::nullopt;
}

}  // namespace

std::vector<std::int32_t> ProcessTable::processIds() const {
  std::vector<std::int32_t> pids;
  std::error_code error;
  for (std::filesystem::directory_iterator entries(procRoot_, error), end; !error && entries != end;
       entries.increment(error)) {
    const auto name = entries->path().filename().string();
    if (name.empty() || name.front() == '+' || name.front() == '-') continue;
    if (const auto pid = asProcessId(name); pid && *pid > 0) pids.push_back(*pid);
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

std::optional<ProcessTable::Status> ProcessTable::status(std::int32_t pid) const {
  if (pid <= 0) return std::nullopt;
  const auto text = readProcFile(folder(pid) / "stat");
  if (!text) return std::nullopt;
  // "<pid> (<name>) <state> <ppid> <pgrp> <session> <tty_nr> ...": the name
  // may hold spaces and parentheses, so it ends at the last ")".
  const auto open = text->find('(');
  const auto close = text->rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  std::istringstream fields(text->substr(close + 1));
  std::vector<std::string> values;
  for (std::string field; fields >> field;) values.push_back(field);
  // State is field 3 of the file; start time is field 22.
  constexpr std::size_t kParent = 1, kTerminal = 4, kStartTime = 19;
  if (values.size() <= kStartTime) return std::nullopt;
  const auto parent = asProcessId(values[kParent]);
  const auto device = platform::parseSignedDecimal(values[kTerminal]);
  const auto started = platform::parseSignedDecimal(values[kStartTime]);
  if (!parent || !device || !started || *started < 0) return std::nullopt;
  return Status{.name = text->substr(open + 1, close - open - 1),
                .parentPid = *parent,
                .terminal = terminalPath(static_cast<std::uint64_t>(*device)),
                .startTime = static_cast<std::uint64_t>(*started)};
}

std::optional<std::string> ProcessTable::commandLine(std::int32_t pid) const {
  if (pid <= 0) return std::nullopt;
  auto text = readProcFile(folder(pid) / "cmdline");
  if (!text) return std::nullopt;
  while (!text->empty() && text->back() == '\0') text->pop_back();
  std::replace(text->begin(), text->end(), '\0', ' ');
  return text;
}

std::optional<std::string> ProcessTable::workingFolder(std::int32_t pid) const {
  if (pid <= 0) return std::nullopt;
  std::error_code error;
  const auto target = std::filesystem::read_symlink(folder(pid) / "cwd", error);
  if (error || target.empty()) return std::nullopt;
  return target.string();
}

bool ProcessTable::ProgramNames::is(std::string_view program) const {
  if (program.empty()) return false;
  return executable == program || shortName == program.substr(0, kShortNameLength);
}

std::optional<ProcessTable::ProgramNames> ProcessTable::programNames(std::int32_t pid) const {
  auto current = status(pid);
  if (!current) return std::nullopt;
  ProgramNames names{.shortName = std::move(current->name)};
  if (const auto executable = platform::processExecutable(folder(pid)); executable && executable->has_filename())
    names.executable = executable->filename().string();
  return names;
}

}  // namespace tovix::focus
