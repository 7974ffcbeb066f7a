#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "agents/installers/hook_disabled_flags.h"
#include "agents/installers/hook_program.h"
#include "agents/installers/settings_file_writer.h"
#include "platform/paths.h"

namespace tovix::agents {

// What the hook installers work with; all of it outlives them.
struct InstallerSurroundings {
  const HookProgram& program;
  // The process environment (CODEX_HOME, GROK_HOME, KIMI_CODE_HOME).
  platform::Paths::EnvironmentLookup environment;
  HookDisabledFlags& flags;
  SettingsFileWriter& writer;

  // The folder an environment variable names, trimmed of white space;
  // nothing when it is unset or blank.
  std::optional<std::filesystem::path> environmentFolder(const std::string& name) const;
};

}  // namespace tovix::agents
