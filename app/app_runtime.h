#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "account/app_database.h"
#include "account/local_storage.h"
#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/claude_code_source.h"
#include "agents/connectors/codex_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/connectors/cursor_source.h"
#include "agents/connectors/kimi_code_source.h"
#include "agents/sessions/agent_session_reconciler.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/sessions_file.h"
#include "app/agent_session_feed.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/analytics_sink.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/notification_center.h"
#include "platform/paths.h"
#include "platform/secret_store.h"
#include "platform/serial_queue.h"
#include "server/http_token.h"
#include "server/listener.h"
#include "server/local_hook_router.h"
#include "server/local_server.h"
#include "server/runtime_port_files.h"

namespace tovix::app {

// The running application without its windows: it builds every subsystem
// once, from the surroundings it is handed, and wires them together. The
// program and the end-to-end tests make it alike; they differ only in what
// they hand it.
class AppRuntime {
 public:
  struct Surroundings {
    platform::Executor& main;
    // Where file and process reads run; results come back to `main`.
    platform::WorkQueue& background;
    const platform::Clock& clock;
    const platform::Paths& paths;
    platform::SecretStore& secrets;
    server::ListenerFactory& listeners;
    diagnostics::AnalyticsSink& analyticsSink;
    // The process environment.
    std::map<std::string, std::string> environment;
    long processId;
    server::LocalServer::Config serverConfig = {};
  };

  explicit AppRuntime(Surroundings surroundings);
  ~AppRuntime();
  AppRuntime(const AppRuntime&) = delete;
  AppRuntime& operator=(const AppRuntime&) = delete;

  // Starts the server, the connectors the agents' apps demand and the
  // session reconciler.
  void start();
  // Stops what start() started and clears the server's debug handlers.
  void stop();

  server::LocalServer& server() { return *server_; }
  platform::Defaults& appDefaults() { return *appDefaults_; }
  agents::ConnectorRegistry& connectors() { return *connectors_; }
  agents::SessionStore& sessions() { return sessions_; }
  const agents::SessionStore& sessions() const { return sessions_; }
  // Null when the account database could not be opened.
  account::TokenLedger* tokenLedger() { return ledger_.get(); }
  doctor::HookDiagnostics& hookDiagnostics() { return hookDiagnostics_; }
  diagnostics::AnalyticsService& analytics() { return analytics_; }

 private:
  void installDebugHandlers();

  Surroundings surroundings_;
  std::unique_ptr<platform::Defaults> appDefaults_;
  server::HTTPToken apiToken_;
  server::HTTPToken hookToken_;
  diagnostics::AnalyticsService analytics_;
  diagnostics::CrashDiagnosticsService crashDiagnostics_;
  doctor::HookDiagnostics hookDiagnostics_;
  platform::NotificationCenter notifications_;

  account::LocalStorage storage_;
  agents::SessionsFile sessionsFile_;
  agents::SessionStore sessions_;
  platform::SerialQueue databaseQueue_;
  std::shared_ptr<account::AppDatabase> database_;
  std::shared_ptr<account::TokenLedger> ledger_;

  agents::ClaudeAccountRegistry claudeAccounts_;
  std::shared_ptr<agents::ConnectorRegistry> connectors_;
  std::shared_ptr<agents::ClaudeCodeSource> claudeCode_;
  std::shared_ptr<agents::CodexSource> codex_;
  std::shared_ptr<agents::KimiCodeSource> kimiCode_;
  std::shared_ptr<agents::CursorSource> cursor_;
  std::shared_ptr<agents::AgentSessionReconciler> reconciler_;

  server::RuntimePortFiles portFiles_;
  std::shared_ptr<server::LocalServer> server_;
  std::shared_ptr<server::LocalHookRouter> router_;
  std::unique_ptr<AgentSessionFeed> feed_;
};

}  // namespace tovix::app
