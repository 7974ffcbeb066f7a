#include "app/app_shell_overlay_composition.h"

#include <memory>
#include <string>
#include <utility>

#include "store/active_mascot_selection.h"
#include "store/apps_services.h"
#include "store/focus_services.h"


namespace tovix::app {
namespace {

// The store as a callback may use it: null once it is gone.
class StoreLink {
 public:
  explicit StoreLink(store::AppStore& store) : store_(&store), entry_(store.lifetimeEntry()) {}

  store::AppStore* get() const { return entry_.enter() ? store_ : nullptr; }

  // A callback that asks the store's surface coordinator, as it is when the
  // callback runs, for one pass with `reason`.
  std::function<void()> reconciliation(std::string reason) const {
    return [link = *this, reason = std::move(reason)] {
      if (auto* store = link.get()) store->apps().surfaceCoordinator().scheduleReconciliation(reason);
    };
  }

 private:
  store::AppStore* store_;
  platform::LifetimeGuard::Entry entry_;
};

overlay::OverlayControlContext controlContext(store::AppStore& store, control::NotificationControlComposition& control,
                                              store::AppsServices& apps) {
  return {.controlSessionSurface = &store.focus().sessionSurface(),
          .controlInteractionSurface = &control.interactionSurface(),
          .appDisplaySurface = &control.appDisplaySurface(),
          .mascotSpeechSurface = &apps.speechSurface(),
          .agentStatsSurface = &control.agentStatsSurface(),
          .overlayStore = &apps.mascotOverlay(),
          .surfaceDecisionStore = &apps.surfaceDecisions(),
          .mascotInputs = &apps.bus().inputs(),
          .mascotInputBus = &apps.bus()};
}

// The surface coordinator's view of the overlay: its mascot panel, its own
// elements, and where the layout's verdicts on them go.
apps::TovixSurfaceCoordinator::OverlayRuntime overlayRuntime(std::weak_ptr<overlay::OverlayManager> weakOverlay) {
  const auto mascotPanel = [weakOverlay]() -> std::optional<overlay::MascotOverlayPanelSet> {
    const auto overlay = weakOverlay.lock();
    return overlay ? overlay->mascotPanelSet() : std::nullopt;
  };
  return {.mascotFrame = [mascotPanel]() -> std::optional<apps::TovixAppSurfaceRect> {
            const auto panels = mascotPanel();
            if (!panels || !panels->mascotPanel) return std::nullopt;
            return panels->mascotPlacementScreenFrame;
          },
          .mascotAttachmentPanel = [mascotPanel]() -> std::shared_ptr<ui::PanelWindow> {
            const auto panels = mascotPanel();
            return panels ? panels->mascotPanel : nullptr;
          },
          .hostParticipants = [weakOverlay]() -> std::vector<apps::TovixSurfaceParticipant> {
            const auto overlay = weakOverlay.lock();
            return overlay ? overlay->currentSurfaceParticipants() : std::vector<apps::TovixSurfaceParticipant>();
          },
          .applyDecisions =
              [weakOverlay](const std::vector<apps::TovixSurfaceParticipantDecision>& decisions) {
                if (const auto overlay = weakOverlay.lock()) overlay->applySurfaceDecisions(decisions);
              }};
}

overlay::OverlayManagerCallbacks overlayCallbacks(const StoreLink& link) {
  return {.onMascotPlacementChangedForTovixApps =
              link.reconciliation(AppShellOverlayComposition::kPlacementChangedReason),
          .persistentMascotAnalyticsIdentity =
              [link](const nlohmann::json& config) -> std::optional<diagnostics::MascotAnalyticsIdentity> {
            auto* store = link.get();
            return store ? store->persistentMascotAnalyticsIdentity(config) : std::nullopt;
          },
          .onMascotReactionsFinished =
              [link](const std::set<std::string>& requestIds) {
                if (auto* store = link.get()) store->mascotReactionsFinished(requestIds);
              }};
}

}  // namespace

void AppShellOverlayComposition::install(store::AppStore& store, overlay::OverlayManager& overlay) {
  auto& apps = store.apps();
  const StoreLink link(store);
  const std::weak_ptr<overlay::OverlayManager> weakOverlay = overlay.weak_from_this();

  apps.connectSpaceSurfaceHost([weakOverlay]() -> std::shared_ptr<ui::PanelWindow> {
    const auto overlay = weakOverlay.lock();
    const auto panels = overlay ? overlay->mascotPanelSet() : std::nullopt;
    return panels ? panels->overlayHostPanel : nullptr;
  });
  overlay.installControlContext(controlContext(store, store.control(), apps));

  apps.surfaceCoordinator().connectOverlayRuntime(overlayRuntime(weakOverlay));
  apps.surfaceCoordinator().scheduleReconciliation(kInstalledReason);

  overlay.setCallbacks(overlayCallbacks(link));
  const auto participantsChanged = link.reconciliation(kParticipantsChangedReason);
  overlay.displayState().setOnSurfaceParticipationChanged(participantsChanged);
  overlay.snoozeToastPresenter().onSurfaceParticipationChanged = participantsChanged;
  apps.mascotOverlay().onHostPresentationChanged = link.reconciliation(kHostPresentationChangedReason);
}

}  // namespace tovix::app
