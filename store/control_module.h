#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/app_database.h"
#include "account/local_storage.h"
#include "agents/claude_account_registry.h"
#include "agents/sessions/session_store.h"
#include "control/interactions/plan_file_loader.h"
#include "control/store/notification_store.h"
#include "control/surface/notification_control_composition.h"
#include "platform/notification_center.h"
#include "store/account_storage_transition.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/focus_session_links.h"

namespace tovix::store {

// The control layer: the notification store over the account's database,
// the agents' open requests and how they are answered, and the surfaces the
// panel and the overlay show them on.
class ControlModule : public AppStoreModule {
 public:
  using ResponseOrigin = AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;

  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::NotificationCenter& notifications;
    // The launch's database, the user's folder, and the account's move that
    // switches the notification store to another user's database.
    const std::shared_ptr<account::AppDatabase>& database;
    account::LocalStorage& storage;
    AccountStorageTransition::Bindings& storageBindings;
    agents::SessionStore& sessions;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    // Called when the reconciler ended sessions; filled here.
    std::function<void()>& sessionsEnded;
    FocusSessionLinks focus;
  };

  explicit ControlModule(const Dependencies& dependencies);

  // Counts the agents' statistics afresh.
  void start() override;
  void stop() override;

  control::NotificationStore& notificationStore() { return *notificationStore_; }
  control::NotificationControlComposition& control() { return *control_; }
  // How the answer being given now reached the program (a click on a panel,
  // a shortcut); set only for the length of the call that answers.
  std::optional<ResponseOrigin>& currentResponseOrigin() { return currentResponseOrigin_; }
  // Ends the sessions of the paused app's agent and drops their open requests
  // without answering them.
  void clearActiveAgentState(const std::string& pausedAppId);

 private:
  // Ends the requests left pending in that user's database by a run that
  // signed out or switched away before they were answered.
  void reconcileOrphanedPendingNotifications(const std::string& userId);

  const AppStoreSurroundings& surroundings_;
  account::LocalStorage& storage_;
  agents::SessionStore& sessions_;
  std::shared_ptr<control::PlanFileLoader> plans_;
  // Keeps the notification rows, the open requests and the toasts.
  std::shared_ptr<control::NotificationStore> notificationStore_;
  std::unique_ptr<control::NotificationControlComposition> control_;
  std::optional<ResponseOrigin> currentResponseOrigin_;
};

}  // namespace tovix::store
