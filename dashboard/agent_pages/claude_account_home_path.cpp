#include "dashboard/agent_pages/claude_account_home_path.h"

namespace tovix::agents {

std::string claudeAccountHomePath(const std::string& path, const std::filesystem::path& home) {
  std::string folder = home.string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return path;
  if (path == folder) return "~";
  if (path.starts_with(folder + "/")) return "~" + path.substr(folder.size());
  return path;
}

}  // namespace tovix::agents
