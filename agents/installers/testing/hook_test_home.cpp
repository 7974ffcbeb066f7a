#include "agents/installers/testing/hook_test_home.h"

#include <fstream>
#include <sstream>

namespace tovix::agents::testing {

namespace fs = std::filesystem;

HookTestHome::HookTestHome(const std::string& homeName)
    : flags({}, [this](const std::string& key, bool disabled) { storedFlags[key] = disabled; }),
      homeFolder(temp / homeName),
      programFolder(temp / "program"),
      program(homeFolder, programFolder) {
  fs::create_directories(homeFolder);
  write(shippedProgram(), "#!/bin/sh\nexit 0\n");
  fs::permissions(shippedProgram(), fs::perms::owner_all);
}

InstallerSurroundings HookTestHome::surroundings() {
  return {.program = program,
          .environment = [this](const std::string& name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
          },
          .flags = flags,
          .writer = writer};
}

std::string HookTestHome::read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void HookTestHome::write(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace tovix::agents::testing
