#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovix::agents {

// The hook program every hook entry runs: where the running program ships
// it, where it is installed for the user, and the command lines that run it.
class HookProgram {
 public:
  static constexpr const char* kProgramName = "hook-sender";

  // `home` is the user's home folder; `programFolder` the folder of the
  // running tovix, where the shipped hook program sits beside it.
  HookProgram(std::filesystem::path home, std::filesystem::path programFolder);

  // The folder of this process's executable, from /proc/self/exe (never
  // argv[0] or the working folder); nothing when the link cannot be read.
  static std::optional<std::filesystem::path> runningProgramFolder();

  const std::filesystem::path& home() const { return home_; }
  // ~/.tovix-desktop/hooks/hook-sender.
  const std::filesystem::path& binaryPath() const { return binaryPath_; }
  // The shipped copy beside the running program, when one is there.
  std::optional<std::filesystem::path> bundledBinaryURL() const;

  // How the installed copy compares with the shipped one by modification date.
  enum class Freshness { noShippedCopy, unknown, older, current };
  Freshness freshness() const;

  // Puts a current copy at binaryPath: copies the shipped one when the
  // installed one is missing, cannot run or is older by modification date.
  // The copy replaces the old one atomically, so a hook that fires meanwhile
  // finds one or the other. Throws HookInstallError::bundledBinaryNotFound
  // without a shipped copy, std::system_error on file failures.
  void ensureBinaryExists() const;

  // binaryPath followed by `arguments`, each shell-quoted, joined by spaces.
  std::string commandString(const std::vector<std::string>& arguments) const;
  // Runs the installed program, bare or shell-quoted, with any arguments.
  bool isCurrentCommand(std::optional<std::string_view> command) const;
  // Runs the earlier hook script, and nothing after it.
  bool isLegacyCommand(std::optional<std::string_view> command) const;
  // `command` is `exactCommand`, or runs the installed program and names
  // both "--source" and `source` somewhere.
  bool isOwnedCommand(std::string_view command, std::string_view exactCommand, std::string_view source) const;

 private:
  std::filesystem::path home_;
  std::filesystem::path programFolder_;
  std::filesystem::path binaryPath_;
};

}  // namespace tovix::agents
