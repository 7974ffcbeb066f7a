#include "store/mascot_module.h"

#include "store/mascot_player_surroundings.h"

namespace tovix::store {

MascotModule::MascotModule(const Dependencies& dependencies)
    : clock_(dependencies.surroundings.clock),
      apps_(dependencies.apps),
      mascots_(dependencies.storage),
      playerSurroundings_(mascotPlayerSurroundings(
          dependencies.surroundings.main, dependencies.surroundings.background, clock_,
          dependencies.surroundings.http, dependencies.surroundings.paths, dependencies.surroundings.soundPlayers)) {
  createMedia(dependencies);
  auto& analytics = dependencies.analytics;
  auto& appDefaults = dependencies.appDefaults;
  activeMascot_ = std::make_unique<ActiveMascotSelection>(ActiveMascotSelection::Dependencies{
      .defaults = appDefaults,
      .library = mascots_,
      .clock = clock_,
      .accountUserId = dependencies.accountUserId,
      .setSelectedMascot = [&analytics](const auto& mascot) { analytics.setSelectedMascot(mascot); },
      .setVisibleMascot = [&analytics](const auto& mascot) { analytics.setVisibleMascot(mascot); },
      .bus = &apps_.bus()});
  createOverlayControls(dependencies);
  auto& bindings = dependencies.storageBindings;
  bindings.reloadMascots = [this](const std::optional<std::string>& userId) {
    userId ? mascots_.reloadFromStorage(*userId) : mascots_.clearInMemoryLibrary();
  };
  bindings.restoreActiveMascot = [this, &appDefaults](const std::optional<std::string>& userId) {
    activeMascot_->setActiveMascotId(
        userId ? ActiveMascotSelection::loadStoredActiveMascotId(appDefaults, *userId) : std::nullopt);
  };
}

MascotModule::~MascotModule() = default;

void MascotModule::createMedia(const Dependencies& dependencies) {
  const auto& surroundings = dependencies.surroundings;
  media_ = std::make_unique<MascotMediaServices>(MascotMediaServices::Surroundings{
      .main = surroundings.main,
      .background = surroundings.background,
      .clock = clock_,
      .paths = surroundings.paths,
      .appSupportDir = dependencies.storage.appSupportDir(),
      .http = surroundings.http,
      .appDefaults = dependencies.appDefaults,
      .serviceOrigin = dependencies.serviceOrigin,
      .requestContext = [&auth = dependencies.auth]() -> std::optional<mascot::DesktopRequestContext> {
        auto context = auth.authenticatedDesktopContext();
        if (!context) return std::nullopt;
        return mascot::DesktopRequestContext{.credential = std::move(context->desktopCredential),
                                             .deviceId = std::move(context->deviceId)};
      }});
}

void MascotModule::createOverlayControls(const Dependencies& dependencies) {
  auto& app = dependencies.builtIns.workWithMe();
  workWithMeLink_.reset(new MascotOverlayControls::WorkWithMeApp{
      .store = dependencies.builtIns.workWithMeStore(),
      .pause = [&app](const std::string& reason) { app.pause(reason); },
      .resume = [&app](const std::string& reason) { app.resume(reason); },
      .start = [&app](const apps::WorkFlow& flow, apps::WorkWithMeSystemApp::Entry entry) { app.start(flow, entry); }});
  auto& catalog = dependencies.catalog;
  overlayControls_ = std::make_unique<MascotOverlayControls>(MascotOverlayControls::Dependencies{
      .pause = dependencies.mascotPause,
      .activeMascot = *activeMascot_,
      .mascots = mascots_,
      .clock = clock_,
      // Installed configurations are upgraded when the library loads.
      .prepareForActivation = [this](const platform::Uuid& id) -> std::optional<mascot::SavedMascot> {
        const auto* saved = mascots_.mascot(id);
        return saved ? std::optional(*saved) : std::nullopt;
      },
      .startupMascotResolved = [this] { return startupMascotResolved_; },
      .syncActiveMascotIdentity =
          [this](const std::optional<nlohmann::json>& visible) { activeMascot_->syncActiveMascotIdentity(visible); },
      .republishResolvedInputs =
          [this] {
            if (const auto& control = apps_.manager().mascotControl()) control->republishResolvedInputs();
          },
      .workWithMeApp = [this] { return workWithMeLink_.get(); },
      .isAppPaused = [&catalog](const std::string& appId) { return catalog.isPaused(appId); },
      .resumeSystemApp = [&catalog](const std::string& appId,
                                    const std::string& source) { catalog.resumeSystemApp(appId, source); },
      .ownedMascots = [] { return static_cast<mascot::OwnedMascotLibrary*>(nullptr); },
      .refreshMascotNames = {},
      .applyOwnerMascotUpdatesNow = {},
      .track = [&analytics = dependencies.analytics](
                   diagnostics::AnalyticsEvent event,
                   const diagnostics::AnalyticsProperties& properties) { analytics.track(event, properties); }});
}

void MascotModule::start() {
  activeMascot_->publishActiveMascotIdentity(std::nullopt, activeMascot_->activeMascotId());
  media_->evictStaleMedia();
}

void MascotModule::stop() { media_->close(); }

void MascotModule::reactionsFinished(const std::set<std::string>& requestIds) {
  if (const auto& control = apps_.manager().mascotControl())
    control->inputArbiter().reactionFinished(requestIds, clock_.now());
}

}  // namespace tovix::store
