#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/claude_account_registry.h"
#include "agents/installers/hook_installers.h"
#include "dashboard/agent_pages/agent_hooks_controller.h"
#include "dashboard/agent_pages/agent_ide_extension_controller.h"
#include "dashboard/agent_pages/agent_pages_store.h"
#include "dashboard/agent_pages/agent_plugin_controller.h"
#include "dashboard/agent_pages/claude_accounts_controller.h"
#include "store/agent_plugin_installers.h"
#include "diagnostics/analytics_service.h"
#include "doctor/hook_diagnostics/hook_diagnostics.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/serial_queue.h"
#include "ui/clipboard.h"

namespace tovix::store {

// The program's one set of controllers behind the agents' pages: their hook
// entries, their plug-ins, the editor extension and the extra Claude Code
// accounts. Main loop only.
class AgentPagesServices {
 public:
  using ChooseFolder =
      std::function<std::optional<std::string>(const agents::ClaudeAccountsController::FolderRequest&)>;

  struct Dependencies {
    agents::AgentPagesStore& store;
    std::shared_ptr<agents::HookInstallers> hookInstallers;
    std::shared_ptr<AgentPluginInstallers> pluginInstallers;
    agents::ClaudeAccountRegistry& claudeAccounts;
    diagnostics::AnalyticsService& analytics;
    const doctor::HookDiagnostics& hookDiagnostics;
    ui::Clipboard& clipboard;
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    std::filesystem::path home;
    ChooseFolder chooseFolder;
  };

  explicit AgentPagesServices(const Dependencies& dependencies);

  agents::AgentHooksController& hooks() { return hooks_; }
  agents::AgentPluginController& plugins() { return plugins_; }
  agents::AgentIDEExtensionController& ideExtension() { return ideExtension_; }
  agents::ClaudeAccountsController& claudeAccounts() { return *claudeAccounts_; }

 private:
  agents::AgentHooksController hooks_;
  agents::AgentPluginController plugins_;
  agents::AgentIDEExtensionController ideExtension_;
  std::shared_ptr<agents::ClaudeAccountsController> claudeAccounts_;
};

}  // namespace tovix::store
