#include "agents/installers/installer_surroundings.h"

#include "agents/installers/toml_lines.h"

namespace tovix::agents {

std::optional<std::filesystem::path> InstallerSurroundings::environmentFolder(const std::string& name) const {
  const auto value = environment(name);
  const std::string_view folder = value ? trimmed(*value) : std::string_view();
  if (folder.empty()) return std::nullopt;
  return std::filesystem::path(folder);
}

}  // namespace tovix::agents
