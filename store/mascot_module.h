#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "account/auth_service.h"
#include "account/local_storage.h"
#include "diagnostics/analytics_service.h"
#include "mascot/store/mascot_store.h"
#include "platform/defaults.h"
#include "player/player_surroundings.h"
#include "store/account_storage_transition.h"
#include "store/active_mascot_selection.h"
#include "store/app_catalog.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/apps_services.h"
#include "store/built_in_apps.h"
#include "store/mascot_media_services.h"
#include "store/mascot_overlay_controls.h"
#include "store/mascot_pause.h"

namespace tovix::store {

// The desktop mascot as the store keeps it: the account's installed mascots
// and the active one, their clips and sounds on disk, what the players are
// made with, and the controls that show, hide, pause and choose it.
class MascotModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    std::optional<std::string> serviceOrigin;
    MascotPause& mascotPause;
    diagnostics::AnalyticsService& analytics;
    // The signed-in account, whose credential asks the web service for media.
    account::AuthService& auth;
    account::LocalStorage& storage;
    std::function<std::optional<std::string>()> accountUserId;
    AccountStorageTransition::Bindings& storageBindings;
    AppsServices& apps;
    BuiltInApps& builtIns;
    AppCatalog& catalog;
  };

  explicit MascotModule(const Dependencies& dependencies);
  ~MascotModule() override;

  // Tells the apps which mascot is active and clears stale media.
  void start() override;
  void stop() override;

  mascot::MascotStore& mascots() { return mascots_; }
  MascotMediaServices& media() { return *media_; }
  const player::PlayerSurroundings& playerSurroundings() const { return playerSurroundings_; }
  ActiveMascotSelection& activeMascot() { return *activeMascot_; }
  MascotOverlayControls& overlayControls() { return *overlayControls_; }
  // Until the start-up sequence decides which mascot it shows, a chosen
  // mascot is only remembered.
  bool startupMascotResolved() const { return startupMascotResolved_; }
  void setStartupMascotResolved(bool resolved) { startupMascotResolved_ = resolved; }
  // The mascot finished the held reactions of these requests.
  void reactionsFinished(const std::set<std::string>& requestIds);

 private:
  void createMedia(const Dependencies& dependencies);
  void createOverlayControls(const Dependencies& dependencies);

  const platform::Clock& clock_;
  AppsServices& apps_;
  mascot::MascotStore mascots_;
  std::unique_ptr<MascotMediaServices> media_;
  // What the mascot's players are made with; lives as long as the store.
  player::PlayerSurroundings playerSurroundings_;
  std::unique_ptr<ActiveMascotSelection> activeMascot_;
  // The work-with-me app as the mascot's pause involves it.
  std::unique_ptr<MascotOverlayControls::WorkWithMeApp> workWithMeLink_;
  std::unique_ptr<MascotOverlayControls> overlayControls_;
  bool startupMascotResolved_ = false;
};

}  // namespace tovix::store
