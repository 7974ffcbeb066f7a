#include "store/mascot_overlay_controls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/when_both.h"

namespace tovix::store {
namespace {

constexpr const char* kWorkWithMeAppId = "work-with-me";

bool isSnoozed(overlay::OverlayManager& overlay) {
  const auto* snooze = overlay.snoozeCoordinator();
  return snooze && snooze->isSnoozed();
}

// Switches the overlay on without showing a mascot yet.
overlay::MascotOverlayModeLifecycleCoordinator& switchOverlayOn(overlay::OverlayManager& overlay) {
  auto& mode = overlay.ensureModeLifecycleCoordinator();
  mode.prepareForMascotPresentation();
  mode.enableOverlay();
  return mode;
}

}  // namespace

MascotOverlayControls::MascotOverlayControls(Dependencies dependencies) : deps_(std::move(dependencies)) {}

void MascotOverlayControls::toggleMascotOverlay(overlay::OverlayManager& overlay, const std::string& source) {
  sequence_.check();
  const bool wasSnoozed = isSnoozed(overlay);
  if (overlay.isOverlayEnabled()) {
    overlay.ensureModeLifecycleCoordinator().disableOverlay();
    trackChange("hidden", source, {{"was_snoozed", wasSnoozed}});
  } else {
    showOverlay(overlay);
    trackChange("shown", source, {{"was_snoozed", wasSnoozed}});
  }
}

void MascotOverlayControls::showMascotOverlay(overlay::OverlayManager& overlay, const std::string& source) {
  sequence_.check();
  const bool wasSnoozed = isSnoozed(overlay);
  // A snoozed overlay is on but out of sight: switch it off to show it afresh.
  if (overlay.isOverlayEnabled() && wasSnoozed) overlay.ensureModeLifecycleCoordinator().disableOverlay();
  if (overlay.isOverlayEnabled()) return;
  showOverlay(overlay);
  trackChange("shown", source, {{"was_snoozed", wasSnoozed}});
}

void MascotOverlayControls::pauseMascot(const std::string& source) {
  sequence_.check();
  if (deps_.pause.pausedSince()) return;
  bool pausedFlow = false;
  if (auto* workWithMe = deps_.workWithMeApp()) {
    const auto& session = workWithMe->store.activeSession();
    if (session && !session->pausedAt) {
      workWithMe->pause("mascot_paused");
      pausedFlow = true;
    }
  }
  deps_.pause.markPaused(pausedFlow);
  deps_.republishResolvedInputs();
  trackChange("paused", source);
}

void MascotOverlayControls::resumeMascot(const std::string& source) {
  sequence_.check();
  const auto pausedSince = deps_.pause.pausedSince();
  if (!pausedSince) return;
  const bool pausedFlow = deps_.pause.pausedFlow();
  deps_.pause.markResumed();
  deps_.republishResolvedInputs();
  if (auto* workWithMe = deps_.workWithMeApp(); pausedFlow && workWithMe) workWithMe->resume("mascot_resumed");
  const auto pausedSeconds = static_cast<std::int64_t>(std::max(0.0, deps_.clock.now() - *pausedSince));
  trackChange("resumed", source, {{"paused_seconds", pausedSeconds}});
}

void MascotOverlayControls::startWorkFlow(const apps::WorkFlow& flow, apps::WorkWithMeSystemApp::Entry entry) {
  sequence_.check();
  resumeMascot("work_with_me_start");
  if (deps_.isAppPaused(kWorkWithMeAppId)) deps_.resumeSystemApp(kWorkWithMeAppId, "window_work_with_me");
  if (auto* workWithMe = deps_.workWithMeApp()) workWithMe->start(flow, entry);
}

void MascotOverlayControls::useMascot(const platform::Uuid& id, overlay::OverlayManager& overlay,
                                      const std::string& reason) {
  sequence_.check();
  const auto saved = deps_.prepareForActivation(id);
  if (!saved) return;
  if (!deps_.startupMascotResolved()) {
    deps_.activeMascot.setActiveMascotId(saved->id);
    overlay.updatePersistentOverlayConfig(saved->config);
    setMascotPickedDuringStartup(saved->id);
    return;
  }
  // No restore here: the chosen mascot is shown instead of the persisted one.
  if (!overlay.isOverlayEnabled()) switchOverlayOn(overlay);
  deps_.activeMascot.setActiveMascotId(saved->id);
  overlay.showOverlayWithConfig(saved->config, reason, std::nullopt);
  deps_.syncActiveMascotIdentity(overlay.currentConfig());
}

void MascotOverlayControls::showMascotPickedDuringStartup(overlay::OverlayManager& overlay) {
  sequence_.check();
  const auto id = mascotPickedDuringStartup_;
  if (!id) return;
  setMascotPickedDuringStartup(std::nullopt);
  const auto current = overlay.currentConfig();
  const auto* picked = deps_.mascots.mascot(*id);
  if (overlay.isOverlayActive() && picked && current && current->value("name", nlohmann::json()) ==
                                                            picked->config.value("name", nlohmann::json())) {
    deps_.activeMascot.setActiveMascotId(*id);
    deps_.syncActiveMascotIdentity(current);
    return;
  }
  useMascot(*id, overlay, "picked_during_startup");
}

const mascot::SavedMascot* MascotOverlayControls::activeSavedMascot() const {
  sequence_.check();
  const auto& id = deps_.activeMascot.activeMascotId();
  return id ? deps_.mascots.mascot(*id) : nullptr;
}

platform::Task<void> MascotOverlayControls::refreshMascotsForWindow(mascot::OwnedMascotLibrary::RefreshReason reason,
                                                                    overlay::OverlayManager& overlay) {
  sequence_.check();
  auto* library = deps_.ownedMascots();
  if (!library) co_return;
  co_await platform::whenBoth(library->refresh(reason), runOwnerMascotCheckNow(*library, reason, overlay));
}

platform::Task<mascot::OwnedMascotInstallResult> MascotOverlayControls::installAndUseMascot(
    std::string resourceId, overlay::OverlayManager& overlay) {
  sequence_.check();
  auto* library = deps_.ownedMascots();
  if (!library) co_return mascot::OwnedMascotInstallResult{.kind = mascot::OwnedMascotInstallResult::Kind::notReady};
  auto result = co_await library->install(resourceId);
  if (result.mascotId) useMascot(*result.mascotId, overlay, "window_mascot");
  co_return result;
}

void MascotOverlayControls::showOverlay(overlay::OverlayManager& overlay) {
  switchOverlayOn(overlay).restoreIfNeeded();
  deps_.syncActiveMascotIdentity(overlay.currentConfig());
}

platform::Task<void> MascotOverlayControls::runOwnerMascotCheckNow(mascot::OwnedMascotLibrary& library,
                                                                   mascot::OwnedMascotLibrary::RefreshReason reason,
                                                                   overlay::OverlayManager& overlay) {
  if (!library.beginOwnerCheck(reason)) co_return;
  struct EndCheck {
    mascot::OwnedMascotLibrary& library;
    ~EndCheck() { library.endOwnerCheck(); }
  } endCheck{library};
  co_await platform::whenBoth(deps_.refreshMascotNames(overlay), deps_.applyOwnerMascotUpdatesNow(overlay));
}

void MascotOverlayControls::setMascotPickedDuringStartup(std::optional<platform::Uuid> id) {
  if (mascotPickedDuringStartup_ == id) return;
  mascotPickedDuringStartup_ = std::move(id);
  changed_.emit();
}

void MascotOverlayControls::trackChange(const std::string& action, const std::string& source,
                                        diagnostics::AnalyticsProperties extra) {
  diagnostics::AnalyticsProperties properties = {{"action", action}, {"source", source}};
  properties.update(extra);
  deps_.track(diagnostics::AnalyticsEvent::mascotPauseChanged, properties);
}

}  // namespace tovix::store
