#pragma once

#include <memory>

#include "agents/claude_account_registry.h"
#include "agents/installers/hook_installers.h"
#include "dashboard/agent_pages/agent_pages_store.h"
#include "diagnostics/analytics_service.h"
#include "diagnostics/app_health_snapshot_store.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "focus/ide_extension_status_store.h"
#include "server/local_server.h"
#include "store/agent_pages_services.h"
#include "store/agent_plugin_installers.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/hook_health.h"

namespace tovix::store {

// The controllers behind the agents' pages, over the running server, the
// agents' health and the editor extension's status.
class AgentPagesModule : public AppStoreModule, private agents::AgentPagesStore {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    diagnostics::AnalyticsService& analytics;
    doctor::HookDiagnostics& hookDiagnostics;
    agents::ClaudeAccountRegistry& claudeAccounts;
    focus::IDEExtensionStatusStore& ideExtensions;
    const server::LocalServer& server;
    std::shared_ptr<agents::HookInstallers> hookInstallers;
    std::shared_ptr<AgentPluginInstallers> pluginInstallers;
    // The alerts of this launch's failed hook steps.
    HookHealth& hookHealth;
    diagnostics::AppHealthSnapshotStore& appHealth;
  };

  explicit AgentPagesModule(const Dependencies& dependencies);

  AgentPagesServices& services() { return services_; }

 private:
  diagnostics::AppHealthSnapshotStore& appHealthSnapshotStore() override { return appHealth_; }
  const server::LocalServer& localServer() const override { return server_; }
  focus::IDEExtensionStatusStore& ideExtensionStatusStore() override { return ideExtensions_; }
  void clearHookHealthAlert(agents::AgentSource source) override { hookHealth_.clearHookHealthAlert(source); }

  focus::IDEExtensionStatusStore& ideExtensions_;
  const server::LocalServer& server_;
  HookHealth& hookHealth_;
  diagnostics::AppHealthSnapshotStore& appHealth_;
  AgentPagesServices services_;
};

}  // namespace tovix::store
