#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "agents/installers/hook_disabled_flags.h"
#include "agents/installers/hook_program.h"
#include "agents/installers/installer_surroundings.h"
#include "agents/installers/settings_file_writer.h"
#include "platform/testing/temp_folder.h"

namespace tovix::agents::testing {

// A temporary home with a shipped hook program beside a stand-in of the
// running program, an environment of the test's own and flags kept in memory.
class HookTestHome {
 public:
  // `homeName` names the home folder inside the temporary folder.
  explicit HookTestHome(const std::string& homeName = "home");

  std::filesystem::path home() const { return homeFolder; }
  std::filesystem::path shippedProgram() const { return programFolder / HookProgram::kProgramName; }
  InstallerSurroundings surroundings();

  static std::string read(const std::filesystem::path& path);
  static void write(const std::filesystem::path& path, const std::string& content);

  platform::testing::TempFolder temp;
  std::map<std::string, std::string> environment;
  // What the flags handed to their store, by key.
  std::map<std::string, bool> storedFlags;
  HookDisabledFlags flags;
  SettingsFileWriter writer;
  const std::filesystem::path homeFolder;
  // Stands in for the folder of the running program.
  const std::filesystem::path programFolder;
  HookProgram program;
};

}  // namespace tovix::agents::testing
