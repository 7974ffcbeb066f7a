#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agents/claude_account_registry.h"
#include "agents/claude_code_transcript_interrupt_observer.h"
#include "agents/connectors/connector.h"
#include "agents/monitors/claude_session_monitor.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/notification_center.h"
#include "platform/sequence_checker.h"

namespace tovix::agents {

// The connector of Claude Code. Hooks arrive from the local server; the same
// turns are also read from the transcripts of every Claude Code account by one
// monitor per account, and user interrupts by the interrupt observer. A
// monitor's turn start or end that a hook delivered within the last 30 s is
// dropped. A permission request becomes an interaction answered over the
// connection the server holds open.
//
// Main loop only; monitor callbacks are brought to the main loop first.
class ClaudeCodeSource final : public LocalHookConnector, public std::enable_shared_from_this<ClaudeCodeSource> {
 public:
  struct Dependencies {
    platform::Executor& main;
    const platform::Clock& clock;
    platform::NotificationCenter& notifications;
    const ClaudeAccountRegistry& accounts;
    ClaudeCodeTranscriptInterruptObserver::Environment interruptObserver;
    ClaudeSessionMonitor::Factory monitorFactory;
  };

  static constexpr const char* kId = "claude-code-hooks";
  static constexpr double kHookDedupTTL = 30;

  static std::shared_ptr<ClaudeCodeSource> create(SessionMonitoringMode monitoringMode, Dependencies dependencies);
  ~ClaudeCodeSource() override;
  ClaudeCodeSource(const ClaudeCodeSource&) = delete;
  ClaudeCodeSource& operator=(const ClaudeCodeSource&) = delete;

  const std::string& id() const override { return id_; }
  const control::AgentDisplayInfo& displayInfo() const override { return displayInfo_; }
  void start() override;
  void stop() override;

  bool acceptsHook(const AgentEvent& event) const override;
  void handleHookEvent(const AgentEvent& event) override;
  void handleHookPermission(const AgentEvent& event, std::shared_ptr<platform::HeldConnection> connection) override;

  // Handed to every transcript monitor, present and future.
  void setOnTranscriptReadable(ClaudeSessionMonitor::TranscriptReadable handler);

  const std::vector<std::shared_ptr<ClaudeSessionMonitor>>& monitors() const { return claudeMonitors_; }
  const std::vector<std::string>& monitorRoots() const { return monitorRoots_; }

 private:
  ClaudeCodeSource(SessionMonitoringMode monitoringMode, Dependencies dependencies);

  void routeMonitorEvent(const AgentEvent& event);
  void rebuildMonitors();
  std::shared_ptr<ClaudeSessionMonitor> makeMonitor(const std::string& root);
  void startMonitor(ClaudeSessionMonitor& monitor) const;
  void sweepExpiredLifecycleKeys();
  void emit(const AgentEvent& event) const;

  std::string id_ = kId;
  control::AgentDisplayInfo displayInfo_;
  Dependencies deps_;
  std::shared_ptr<ClaudeCodeTranscriptInterruptObserver> interruptObserver_;
  std::vector<std::shared_ptr<ClaudeSessionMonitor>> claudeMonitors_;
  ClaudeSessionMonitor::TranscriptReadable onTranscriptReadable_;
  bool monitorsStarted_ = false;
  std::vector<std::string> monitorRoots_;
  std::optional<platform::NotificationCenter::Token> accountsObserver_;
  SessionMonitoringMode monitoringMode_;
  std::map<std::string, platform::Date> hookLifecycleKeys_;
  platform::SequenceChecker sequence_{"ClaudeCodeSource"};
};

}  // namespace tovix::agents
