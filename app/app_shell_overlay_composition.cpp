#include "app/app_shell_overlay_composition.h"

#include <memory>
#include <string>
#include <utility>

namespace tovix::app {
namespace {

// The store as a callback may use it: null once it is gone. The callbacks
// share one copy of the context, which outlives the install.
class StoreLink {
 public:
  explicit StoreLink(const OverlayCompositionContext& store)
      : store_(std::make_shared<const OverlayCompositionContext>(store)) {}

  const OverlayCompositionContext* get() const { return store_->storeEntry.enter() ? store_.get() : nullptr; }

  // A callback that asks the store's surface coordinator, as it is when the
  // callback runs, for one pass with `reason`.
  std::function<void()> reconciliation(std::string reason) const {
    return [link = *this, reason = std::move(reason)] {
      if (const auto* store = link.get()) store->apps.surfaceCoordinator().scheduleReconciliation(reason);
    };
  }

 private:
  std::shared_ptr<const OverlayCompositionContext> store_;
};

overlay::OverlayControlContext controlContext(const OverlayCompositionContext& store) {
  auto& control = store.control;
  auto& apps = store.apps;
  return {.controlSessionSurface = &store.sessionSurface,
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
apps::TovixSurfaceCoordinator::OverlayRuntime overlayRuntime(overlay::OverlayManager& overlay) {
  const auto entry = overlay.lifetimeEntry();
  const auto mascotPanel = [&overlay, entry]() -> std::optional<overlay::MascotOverlayPanelSet> {
    return entry.enter() ? overlay.mascotPanelSet() : std::nullopt;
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
          .hostParticipants = [&overlay, entry]() -> std::vector<apps::TovixSurfaceParticipant> {
            return entry.enter() ? overlay.currentSurfaceParticipants() : std::vector<apps::TovixSurfaceParticipant>();
          },
          .applyDecisions =
              [&overlay, entry](const std::vector<apps::TovixSurfaceParticipantDecision>& decisions) {
                if (entry.enter()) overlay.applySurfaceDecisions(decisions);
              }};
}

overlay::OverlayManagerCallbacks overlayCallbacks(const StoreLink& link) {
  return {.onMascotPlacementChangedForTovixApps =
              link.reconciliation(AppShellOverlayComposition::kPlacementChangedReason),
          .persistentMascotAnalyticsIdentity =
              [link](const nlohmann::json& config) -> std::optional<diagnostics::MascotAnalyticsIdentity> {
            const auto* store = link.get();
            return store ? store->persistentMascotAnalyticsIdentity(config) : std::nullopt;
          },
          .onMascotReactionsFinished =
              [link](const std::set<std::string>& requestIds) {
                if (const auto* store = link.get()) store->mascotReactionsFinished(requestIds);
              }};
}

}  // namespace

void AppShellOverlayComposition::install(const OverlayCompositionContext& store, overlay::OverlayManager& overlay) {
  auto& apps = store.apps;
  const StoreLink link(store);

  apps.connectSpaceSurfaceHost([&overlay, entry = overlay.lifetimeEntry()]() -> std::shared_ptr<ui::PanelWindow> {
    const auto panels = entry.enter() ? overlay.mascotPanelSet() : std::nullopt;
    return panels ? panels->overlayHostPanel : nullptr;
  });
  auto context = controlContext(store);
  store.seam.completeControlContext(context);
  overlay.installControlContext(context);

  apps.surfaceCoordinator().connectOverlayRuntime(overlayRuntime(overlay));
  apps.surfaceCoordinator().scheduleReconciliation(kInstalledReason);

  overlay.setCallbacks(overlayCallbacks(link));
  const auto participantsChanged = link.reconciliation(kParticipantsChangedReason);
  overlay.displayState().setOnSurfaceParticipationChanged(participantsChanged);
  overlay.snoozeToastPresenter().onSurfaceParticipationChanged = participantsChanged;
  apps.mascotOverlay().onHostPresentationChanged = link.reconciliation(kHostPresentationChangedReason);
  store.seam.joinMascotOnScreen(overlay);
}

}  // namespace tovix::app
