#pragma once

#include "agents/monitors/codex_session_monitor.h"

namespace tovix::agents {

// Keeps a monitor's start and stop state and reads nothing: what the Codex
// connector runs until session file reading is in place.
class InertCodexSessionMonitor final : public CodexSessionMonitor {
 public:
  explicit InertCodexSessionMonitor(Options options) : options_(std::move(options)) {}

  static Factory factory() {
    return [](const Options& options) { return std::make_shared<InertCodexSessionMonitor>(options); };
  }

  const Options& options() const { return options_; }
  SessionMonitoringMode mode() const override { return options_.mode; }
  bool isRunning() const override { return legacyRunning_ || eventsRunning_; }
  void startLegacy(bool, bool) override { legacyRunning_ = true; }
  void startEvents(bool, bool) override { eventsRunning_ = true; }
  void stop() override { legacyRunning_ = eventsRunning_ = false; }

 private:
  Options options_;
  bool legacyRunning_ = false;
  bool eventsRunning_ = false;
};

}  // namespace tovix::agents
