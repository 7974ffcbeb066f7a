#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "agents/agent_event.h"
#include "agents/monitors/session_monitoring_mode.h"

namespace tovix::agents {

// Follows the Codex session files under the sessions root and reports what
// they show as agent events. `onEventReceived` may be called from the
// monitor's own queue.
class CodexSessionMonitor {
 public:
  struct Options {
    std::filesystem::path rootURL;
    double pollInterval = 1.0;
    double bootstrapRecentWindow = 900;
    std::uint64_t bootstrapTailBytes = 262144;
    SessionMonitoringMode mode = SessionMonitoringMode::events;
  };
  using Factory = std::function<std::shared_ptr<CodexSessionMonitor>(const Options&)>;

  virtual ~CodexSessionMonitor() = default;

  // "$CODEX_HOME/sessions" when CODEX_HOME is set and not empty, else
  // "<home>/.codex/sessions". Not checked for existence.
  static std::filesystem::path defaultSessionsRoot(const std::map<std::string, std::string>& environment,
                                                   const std::filesystem::path& home);

  std::function<void(const AgentEvent&)> onEventReceived;
  // Raised by the starter before each start, so deliveries from an earlier
  // run can be told apart.
  std::uint64_t deliveryGeneration = 0;

  virtual SessionMonitoringMode mode() const = 0;
  // Whether polling or the file-change watcher runs.
  virtual bool isRunning() const = 0;
  virtual void startLegacy(bool bootstrapRecentFiles, bool deferLegacyBootstrap) = 0;
  virtual void startEvents(bool bootstrapRecentFiles, bool shadow) = 0;
  virtual void stop() = 0;
};

}  // namespace tovix::agents
