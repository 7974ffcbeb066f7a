#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/model/tovix_system_app.h"
#include "dashboard/setup/desktop_setup_gate.h"
#include "diagnostics/analytics_service.h"
#include "overlay/app_menu/app_menu_item.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "store/app_catalog_preferences.h"
#include "store/app_settings.h"

namespace tovix::apps {
class AppRuntimeManager;
}

namespace tovix::store {

// Thrown when the user tries to take an app out of the catalog that belongs
// to the application itself.
class AppCatalogError : public std::runtime_error {
 public:
  explicit AppCatalogError(const std::string& appId);
  const std::string& appId() const { return appId_; }

 private:
  std::string appId_;
};

// The built-in apps as a catalog the user shapes: which apps are paused,
// which were taken out of the catalog and which show in the app menu, and the
// menu's items. The choices are kept in the application's defaults and
// loaded at construction. Main thread only.
class AppCatalog {
 public:
  struct Dependencies {
    platform::Defaults& appDefaults;
    const AppSettings& appSettings;
    diagnostics::AnalyticsService& analytics;
    // Null while the apps runtime does not exist; every query about an app
    // then answers false.
    std::function<apps::AppRuntimeManager*()> runtimeManager;
    // The current setup decision and the setup agents it lets run early.
    std::function<dashboard::DesktopSetupGate()> setupGate;
    std::function<const std::set<std::string>&()> setupAllowedDeveloperAppIds;
    // Forgets what the paused app's agent was last doing.
    std::function<void(const std::string& appId)> clearActiveAgentState;
    // The version the updater offers; none (or empty) without an update.
    std::function<std::optional<std::string>()> availableUpdateVersion = {};
  };

  // The order of the app chips in the menu; these apps may show there even
  // though they do not ask to be opened from it.
  static const std::vector<std::string>& menuOrder();

  explicit AppCatalog(Dependencies dependencies);
  AppCatalog(const AppCatalog&) = delete;
  AppCatalog& operator=(const AppCatalog&) = delete;

  // A setup agent's app counts as paused while setup is required unless setup
  // lets it run; any other app when the user paused it.
  bool isPaused(const std::string& appId) const;
  // Registered and either part of the application or not taken out.
  bool isAppAdded(const std::string& appId) const;
  // Only the agent and companion apps may be taken out.
  bool canRemoveAppFromApps(const std::string& appId) const;
  // Puts a registered app back into the catalog and resumes it.
  void addCatalogApp(const std::string& appId, const std::string& source);
  // Takes the app out of the catalog and pauses it; throws AppCatalogError,
  // changing nothing, for an app that cannot be removed.
  void removeAppFromApps(const std::string& appId, const std::string& source);
  // Both ask the runtime even when the paused set does not change; only a
  // change is stored and recorded.
  void pauseSystemApp(const std::string& appId, const std::string& source);
  void resumeSystemApp(const std::string& appId, const std::string& source);

  bool isMenuEligible(const std::string& appId) const;
  bool isAppInMenu(const std::string& appId) const;
  // Stores the choice for an eligible app; records it only when the menu
  // changes because of it.
  void setAppInMenu(const std::string& appId, bool visible, const std::string& source);
  bool hasActiveSession(const std::string& appId) const;
  // The update item when one is offered, the app chips in menu order, then
  // change mascot, sessions and settings.
  std::vector<overlay::AppMenuItem> buildAppMenuItems() const;

  // The app's declared numeric setting rounded half away from zero; none for
  // an undeclared setting or a value no 64-bit integer holds.
  std::optional<std::int64_t> everydaySetting(const std::string& appId, const std::string& name) const;

  const std::set<std::string>& pausedAppIds() const { return preferences_.pausedAppIds; }
  const std::set<std::string>& removedCatalogAppIds() const { return preferences_.removedCatalogAppIds; }
  const std::map<std::string, bool>& menuVisibilityOverrides() const { return preferences_.menuVisibilityOverrides; }
  void persistRemovedCatalogAppIds();
  // Fires after any of the three sets changed.
  platform::Signal<>& changed() { return changed_; }

 private:
  std::shared_ptr<apps::TovixSystemApp> registeredApp(const std::string& appId) const;
  void persistPausedAppIds();

  Dependencies dependencies_;
  AppCatalogPreferences preferences_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AppCatalog"};
};

}  // namespace tovix::store
