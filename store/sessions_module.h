#pragma once

#include <functional>
#include <memory>

#include "account/local_storage.h"
#include "agents/claude_account_registry.h"
#include "agents/sessions/agent_session_reconciler.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/session_switcher_store.h"
#include "agents/sessions/sessions_file.h"
#include "platform/defaults.h"
#include "platform/notification_center.h"
#include "store/account_storage_transition.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"

namespace tovix::store {

// The agents' sessions: the account's "sessions.json", the session store,
// the reconciler that ends sessions whose agent is gone, the switcher beside
// the mascot, and the extra Claude Code accounts whose sessions count too.
class SessionsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    platform::NotificationCenter& notifications;
    // Where "sessions.json" is, and the account's move that reloads it.
    account::LocalStorage& storage;
    AccountStorageTransition::Bindings& storageBindings;
  };

  explicit SessionsModule(const Dependencies& dependencies);

  // Starts the periodic reconciliation.
  void start() override { startReconciling(); }
  void stop() override;

  agents::SessionStore& sessions() { return sessions_; }
  agents::ClaudeAccountRegistry& claudeAccounts() { return claudeAccounts_; }
  agents::SessionSwitcherStore& sessionSwitcher() { return sessionSwitcher_; }
  // Starts, or restarts, the periodic reconciliation.
  void startReconciling();
  void reconcileIfNeeded() { reconciler_->reconcileIfNeeded(); }

  // The reconciler ended sessions; the control layer fills it to recount the
  // agents' statistics.
  std::function<void()> sessionsEnded;

 private:
  agents::SessionsFile sessionsFile_;
  agents::SessionStore sessions_;
  agents::ClaudeAccountRegistry claudeAccounts_;
  agents::SessionSwitcherStore sessionSwitcher_;
  std::shared_ptr<agents::AgentSessionReconciler> reconciler_;
};

}  // namespace tovix::store
