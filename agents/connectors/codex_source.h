#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "agents/connectors/connector.h"
#include "agents/connectors/dedupe_window.h"
#include "agents/connectors/terminal_focus.h"
#include "agents/installers/local_binary_resolver.h"
#include "agents/monitors/codex_session_monitor.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of Codex. Hooks are its primary source; one session monitor
// reads Codex's session files as a second one, and what it reads is dropped
// when a hook served the same tool call, task, session boundary or session in
// the last 300 s. Nothing goes back to Codex: permission requests and
// questions that end a turn can only bring the agent's terminal forward.
// Main loop only.
class CodexSource final : public LocalHookConnector, public std::enable_shared_from_this<CodexSource> {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    CodexSessionMonitor::Factory monitorFactory;
    SessionMonitoringMode monitoringMode;
    // CodexSessionMonitor::defaultSessionsRoot of the environment and home.
    std::filesystem::path sessionsRoot;
    TerminalFocus terminalFocus;
  };

  static constexpr double kHookDedupTTL = 300;
  static constexpr double kTerminalFallbackLifetime = 300;

  // Creates the monitor; starts nothing.
  static std::shared_ptr<CodexSource> create(Dependencies dependencies);

  // Whether "codex" is installed, or else Codex's sessions folder exists.
  static bool isAvailable(const LocalBinaryResolver& resolver, const std::filesystem::path& sessionsRoot);

  const std::string& id() const override;
  const control::AgentDisplayInfo& displayInfo() const override;
  // Wires the monitor to this connector and starts it unless it runs.
  void start() override;
  void stop() override { monitor_->stop(); }
  // The session monitor polls or watches Codex's files.
  bool isMonitorRunning() const { return monitor_->isRunning(); }

  bool acceptsHook(const AgentEvent& event) const override;
  void handleHookEvent(const AgentEvent& event) override;
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override;

 private:
  explicit CodexSource(Dependencies dependencies);

  void recordHookKey(const AgentEvent& event);
  void forward(const AgentEvent& event);
  void handleMonitorEvent(const AgentEvent& event);
  bool isServedByHook(const AgentEvent& event) const;
  void presentTerminalFallback(const AgentEvent& event);
  void sweepExpiredKeys();

  Dependencies deps_;
  std::shared_ptr<CodexSessionMonitor> monitor_;
  DedupeWindow hookServedKeys_{deps_.clock, kHookDedupTTL};
  DedupeWindow hookServedSessions_{deps_.clock, kHookDedupTTL};
  DedupeWindow presentedTurnQuestions_{deps_.clock, kHookDedupTTL};
  platform::SequenceChecker sequence_{"CodexSource"};
};

}  // namespace tovix::agents
