#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/installers/local_binary_resolver.h"
#include "platform/process_runner.h"

namespace tovix::agents {

// Names the installed versions of the agents' programs: runs a program with
// "--version" under a short time limit, or reads an installed package's
// package.json. Nothing here fails: a missing program, one that cannot start
// or does not finish, and unreadable files end in "not-detected" (programs)
// or "not-installed" (the Cursor application). Blocks for up to two seconds
// per program run: call it off the main thread.
class ToolVersionProbe {
 public:
  static constexpr std::string_view kNotDetected = "not-detected";
  static constexpr std::string_view kNotInstalled = "not-installed";
  static constexpr double kTimeoutSeconds = 2.0;
  static constexpr std::string_view kKimiCodePackage = "@moonshot-ai/kimi-code";

  // Where the Cursor application is installed on Linux by its .deb and
  // .rpm packages and by hand from its tarball, in the order looked at.
  static std::vector<std::filesystem::path> standardCursorInstallFolders();

  ToolVersionProbe(LocalBinaryResolver resolver, const platform::ProcessRunner& processes,
                   std::vector<std::filesystem::path> cursorInstallFolders = standardCursorInstallFolders());

  std::optional<std::filesystem::path> resolveBinary(std::string_view name,
                                                     const std::vector<std::filesystem::path>& explicitPaths) const;
  // The program's standard output, trimmed; nothing when the program cannot
  // run, outlives the time limit (it is then stopped) or prints no UTF-8.
  std::optional<std::string> runShort(const std::filesystem::path& executablePath,
                                      std::vector<std::string> arguments) const;
  // The first non-empty line; the text itself when it has none.
  static std::string firstLine(std::string_view text);

  // The "version" of the first readable resources/app/package.json among
  // `installFolders`; "not-installed" when there is none.
  static std::string detectCursorAppVersion(const std::vector<std::filesystem::path>& installFolders);
  std::string detectCursorAppVersion() const { return detectCursorAppVersion(cursorInstallFolders_); }

  // The version of the npm package `expectedPackageName` that holds the
  // program (links resolved): package.json in the program's folder or up to
  // three folders above it.
  static std::optional<std::string> nodePackageVersion(const std::filesystem::path& executablePath,
                                                       std::string_view expectedPackageName);

  std::string detectClaudeCode() const;
  std::string detectCodexCLI() const;
  std::string detectHermes() const;
  // "cursor" on the search path, else the command-line program inside the
  // installed application.
  std::string detectCursorCLI() const;
  // The version alone when the first line reads "opencode <version>".
  std::string detectOpenCode() const;
  // The version alone when the first line reads "grok <version>".
  std::string detectGrokBuild() const;
  // The npm package's version, else the program's own answer.
  std::string detectKimiCode() const;

 private:
  std::optional<std::string> versionLine(const std::optional<std::filesystem::path>& program) const;
  std::string detectByName(std::string_view name) const;

  LocalBinaryResolver resolver_;
  const platform::ProcessRunner& processes_;
  std::vector<std::filesystem::path> cursorInstallFolders_;
};

// Whether an installed version differs from the one an integration was
// tested with: no run of digits and dots in it equals the tested version.
// A version that could not be read needs no review.
class AgentIntegrationCompatibility {
 public:
  AgentIntegrationCompatibility() = delete;
  static bool requiresReview(std::string_view installedVersion, std::string_view testedVersion);
};

}  // namespace tovix::agents
