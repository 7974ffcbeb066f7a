#pragma once

#include <memory>

#include "agents/monitors/claude_session_monitor.h"
#include "agents/monitors/codex_session_monitor.h"

namespace tovix::agents {

// What the Claude Code and Codex connectors run until transcript and session
// file reading is in place. It reads nothing, so it never reports itself as
// running: nothing may claim that agent logs are being read.
class InertSessionMonitor final : public ClaudeSessionMonitor, public CodexSessionMonitor {
 public:
  explicit InertSessionMonitor(SessionMonitoringMode mode) : mode_(mode) {}

  static ClaudeSessionMonitor::Factory claudeFactory() {
    return [](const ClaudeSessionMonitor::Options& options) {
      return std::make_shared<InertSessionMonitor>(options.mode);
    };
  }
  static CodexSessionMonitor::Factory codexFactory() {
    return [](const CodexSessionMonitor::Options& options) {
      return std::make_shared<InertSessionMonitor>(options.mode);
    };
  }

  SessionMonitoringMode mode() const override { return mode_; }
  bool isRunning() const override { return false; }
  void startLegacy() override {}
  void startEvents(bool) override {}
  void startLegacy(bool, bool) override {}
  void startEvents(bool, bool) override {}
  void stop() override {}

 private:
  SessionMonitoringMode mode_;
};

}  // namespace tovix::agents
