#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/local_storage.h"
#include "agents/claude_account_registry.h"
#include "apps/builtin/work_with_me_system_app.h"
#include "apps/model/tovix_system_app.h"
#include "apps/reminders/reminder_hold.h"
#include "apps/reminders/reminders_store.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "apps/runtime/app_runtime_manager.h"
#include "apps/workwithme/saved_work_flows_stores.h"
#include "apps/workwithme/work_with_me_store.h"
#include "diagnostics/analytics_service.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/executor.h"
#include "platform/paths.h"

namespace tovix::store {

// The sixteen built-in apps and the stores they keep for the whole run: the
// work-with-me session and saved flows, the reminders and the hold that the
// break, water and reminders apps share.
class BuiltInApps {
 public:
  struct Surroundings {
    platform::Executor& main;
    platform::WorkQueue& background;
    const platform::Clock& clock;
    const platform::Paths& paths;
    // The process environment; PATH finds the agents' programs.
    const std::map<std::string, std::string>& environment;
    account::LocalStorage& storage;
    platform::Defaults& appDefaults;
    // The standard defaults, where the apps keep their settings.
    platform::Defaults& standardDefaults;
    const agents::ClaudeAccountRegistry& claudeAccounts;
    diagnostics::AnalyticsService& analytics;
    // Whether the user paused the mascot; reminders wait while it is.
    std::function<bool()> isMascotPaused;
  };

  explicit BuiltInApps(Surroundings surroundings);

  apps::WorkWithMeSystemApp& workWithMe() { return *workWithMeApp_; }
  const apps::WorkWithMeStore& workWithMeStore() const { return workWithMe_; }
  // In the order the apps runtime starts them.
  const std::vector<std::shared_ptr<apps::TovixSystemApp>>& apps() const { return apps_; }
  // What holds the reminders back now: a paused mascot, else a work step.
  const apps::ReminderHoldSource& reminderHold() const { return *hold_; }
  // Registers the native views their surfaces name; the clock must outlive `registry`.
  static void registerNativeSurfaces(apps::TovixNativeSurfaceRegistry& registry, const platform::Clock& clock);

 private:
  Surroundings surroundings_;
  apps::WorkWithMeStore workWithMe_;
  apps::SavedWorkFlowsStores savedFlows_;
  apps::RemindersStore reminders_;
  std::shared_ptr<const apps::ReminderHoldSource> hold_;
  std::shared_ptr<apps::WorkWithMeSystemApp> workWithMeApp_;
  std::vector<std::shared_ptr<apps::TovixSystemApp>> apps_;
};

}  // namespace tovix::store
