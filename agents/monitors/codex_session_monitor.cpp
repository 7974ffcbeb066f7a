#include "agents/monitors/codex_session_monitor.h"

namespace tovix::agents {

std::filesystem::path CodexSessionMonitor::defaultSessionsRoot(const std::map<std::string, std::string>& environment,
                                                               const std::filesystem::path& home) {
  if (const auto found = environment.find("CODEX_HOME"); found != environment.end() && !found->second.empty())
    return std::filesystem::path(found->second) / "sessions";
  return home / ".codex" / "sessions";
}

}  // namespace tovix::agents
