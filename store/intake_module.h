#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/token_ledger.h"
#include "agents/claude_account_registry.h"
#include "agents/connectors/claude_code_source.h"
#include "agents/connectors/codex_source.h"
#include "agents/connectors/connector_registry.h"
#include "agents/connectors/cursor_source.h"
#include "agents/connectors/grok_build_source.h"
#include "agents/connectors/hermes_source.h"
#include "agents/connectors/kimi_code_source.h"
#include "agents/connectors/open_code_source.h"
#include "agents/connectors/terminal_focus.h"
#include "agents/installers/hook_installers.h"
#include "agents/sessions/session_store.h"
#include "apps/runtime/app_runtime_manager.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/crash_diagnostics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/defaults.h"
#include "platform/lifetime_guard.h"
#include "platform/notification_center.h"
#include "platform/serial_executor.h"
#include "platform/system_wake_observer.h"
#include "server/http_token.h"
#include "server/local_hook_router.h"
#include "server/local_server.h"
#include "server/runtime_port_files.h"
#include "store/agent_plugin_installers.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/hook_health.h"

namespace tovix::store {

// Where the agents' events come in: the local server with its tokens and
// port files, the hook router, the agents' connectors, and the installers
// of the agents' hook entries and plug-ins with what they failed to do.
class IntakeModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    // Stores the agents' disabled flags from the installers' threads.
    std::function<void(const std::string& key, bool value)> storeFlag;
    platform::NotificationCenter& notifications;
    doctor::HookDiagnostics& hookDiagnostics;
    diagnostics::CrashDiagnosticsService& crashDiagnostics;
    diagnostics::AnalyticsService& analytics;
    // The sessions and token counts the debug snapshot reports.
    agents::SessionStore& sessions;
    account::TokenLedger& tokenLedger;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    agents::TerminalFocus terminalFocus;
  };

  explicit IntakeModule(const Dependencies& dependencies);
  ~IntakeModule() override;

  // Reads the tokens once, so the I/O threads never wait on the secret
  // store, wires the router, starts the server and the connectors' retry
  // after the computer wakes, and re-synchronises the agents' hook entries.
  void start() override;
  void stop() override;

  server::LocalServer& server() { return *server_; }
  agents::ConnectorRegistry& connectors() { return *connectors_; }
  const std::shared_ptr<agents::ConnectorRegistry>& sharedConnectors() const { return connectors_; }
  const std::shared_ptr<agents::HookInstallers>& hookInstallers() const { return hookInstallers_; }
  const std::shared_ptr<AgentPluginInstallers>& pluginInstallers() const { return pluginInstallers_; }
  HookHealth& hookHealth() { return hookHealth_; }
  // Whether agent events come in, and how, for the status line.
  apps::AssistantEventIngestionStatus assistantEventIngestionStatus() const;
 private:
  // Re-synchronises the agents' hook entries on the background queue.
  void syncLaunchHooks();
  // The agents' connectors, registered in the order hooks are offered to them.
  void createAgentSources(const Dependencies& dependencies);
  void createInstallers(const Dependencies& dependencies);
  void installDebugHandlers(const Dependencies& dependencies);

  const AppStoreSurroundings& surroundings_;
  const agents::ClaudeAccountRegistry& claudeAccounts_;
  server::HTTPToken apiToken_;
  server::HTTPToken hookToken_;
  std::shared_ptr<agents::HookInstallers> hookInstallers_;
  std::shared_ptr<AgentPluginInstallers> pluginInstallers_;
  HookHealth hookHealth_;
  server::RuntimePortFiles portFiles_;
  std::shared_ptr<server::LocalServer> server_;
  // Where the Grok Build bridge talks to its agent; outlives the connectors.
  platform::SerialExecutor grokBridgeQueue_;
  std::shared_ptr<agents::ConnectorRegistry> connectors_;
  std::shared_ptr<agents::CodexSource> codex_;
  std::shared_ptr<server::LocalHookRouter> router_;
  // Retries the demanded connectors after the computer wakes; from start() to stop().
  std::unique_ptr<platform::SystemWakeObserver> connectorRetryObserver_;
  // Work queued on the main loop runs only while this is open.
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
