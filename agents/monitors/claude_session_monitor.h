#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/agent_event.h"
#include "agents/monitors/session_monitoring_mode.h"

namespace tovix::agents {

// Follows the transcripts under one Claude Code "projects" folder and reports
// what they show as agent events. Callbacks may come from the monitor's own
// queue.
class ClaudeSessionMonitor {
 public:
  struct Options {
    std::filesystem::path rootURL;
    double pollInterval = 1.0;
    double discoveryWindow = 3600;
    SessionMonitoringMode mode = SessionMonitoringMode::events;
  };
  using TranscriptReadable = std::function<void(const std::string& transcriptPath, const std::string& sessionId,
                                                const std::optional<std::string>& cwd)>;
  using Factory = std::function<std::shared_ptr<ClaudeSessionMonitor>(const Options&)>;

  virtual ~ClaudeSessionMonitor() = default;

  std::function<void(const AgentEvent&)> onEventReceived;
  TranscriptReadable onTranscriptReadable;
  // Raised by the starter before each start, so deliveries from an earlier
  // run can be told apart.
  std::uint64_t deliveryGeneration = 0;

  virtual SessionMonitoringMode mode() const = 0;
  virtual bool isRunning() const = 0;
  virtual void startLegacy() = 0;
  virtual void startEvents(bool shadow) = 0;
  virtual void stop() = 0;
};

}  // namespace tovix::agents
