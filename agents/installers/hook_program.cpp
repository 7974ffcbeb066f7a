#include "agents/installers/hook_program.h"

#include <sys/stat.h>

#include <system_error>

#include "agents/installers/hook_install_error.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/installers/shell_quoting.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process_executable.h"

namespace tovix::agents {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxProgramBytes = 256 * 1024 * 1024;

// Modification time in nanoseconds; nothing when it cannot be read.
std::optional<std::int64_t> modificationTime(const fs::path& path) {
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

bool startsWithWord(std::string_view command, std::string_view path) {
  return command == path || (command.size() > path.size() && command.substr(0, path.size()) == path &&
                             command[path.size()] == ' ');
}

}  // namespace

HookProgram::HookProgram(fs::path home, fs::path programFolder)
    : home_(std::move(home)),
      programFolder_(std::move(programFolder)),
      binaryPath_(home_ / ".tovix-desktop" / "hooks" / kProgramName) {}

std::optional<fs::path> HookProgram::runningProgramFolder() {
  const auto executable = platform::processExecutable("/proc/self");
  if (!executable) return std::nullopt;
  return executable->parent_path();
}

std::optional<fs::path> HookProgram::bundledBinaryURL() const {
  const fs::path shipped = programFolder_ / kProgramName;
  std::error_code error;
  if (!fs::exists(fs::symlink_status(shipped, error))) return std::nullopt;
  return shipped;
}

HookProgram::Freshness HookProgram::freshness() const {
  const auto shipped = bundledBinaryURL();
  if (!shipped) return Freshness::noShippedCopy;
  const auto installedTime = modificationTime(binaryPath_);
  const auto shippedTime = modificationTime(*shipped);
  if (!installedTime || !shippedTime) return Freshness::unknown;
  return *installedTime < *shippedTime ? Freshness::older : Freshness::current;
}

void HookProgram::ensureBinaryExists() const {
  std::error_code error;
  fs::create_directories(binaryPath_.parent_path(), error);
  if (error) throw std::system_error(error, "Could not create " + binaryPath_.parent_path().string());
  const auto shipped = bundledBinaryURL();
  if (!shipped) throw HookInstallError::bundledBinaryNotFound();
  if (freshness() == Freshness::current && LocalBinaryResolver::isExecutableFile(binaryPath_)) return;

  const auto content = platform::readFile(fs::canonical(*shipped, error), kMaxProgramBytes, error);
  if (!content) throw std::system_error(error, "Could not read " + shipped->string());
  if (auto failure = platform::writeFileAtomically(binaryPath_, *content, {.mode = 0755}))
    throw std::system_error(failure, "Could not install " + binaryPath_.string());
  platform::consoleLine("Installed hook-sender binary from " + shipped->filename().string());
}

std::string HookProgram::commandString(const std::vector<std::string>& arguments) const {
  std::vector<std::string> words{binaryPath_.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return shellCommandLine(words);
}

bool HookProgram::isCurrentCommand(std::optional<std::string_view> command) const {
  if (!command) return false;
  const std::string plain = binaryPath_.string();
  return startsWithWord(*command, plain) || startsWithWord(*command, shellQuoted(plain));
}

bool HookProgram::isLegacyCommand(std::optional<std::string_view> command) const {
  if (!command) return false;
  for (const auto& path : {binaryPath_.string() + ".sh", std::string("~/.tovix-desktop/hooks/hook-sender.sh")}) {
    if (*command == path || *command == shellQuoted(path) || *command == "\"" + path + "\"") return true;
  }
  return false;
}

bool HookProgram::isOwnedCommand(std::string_view command, std::string_view exactCommand,
                                 std::string_view source) const {
  if (command == exactCommand) return true;
  return isCurrentCommand(command) && command.find("--source") != std::string_view::npos &&
         command.find(source) != std::string_view::npos;
}

}  // namespace tovix::agents
