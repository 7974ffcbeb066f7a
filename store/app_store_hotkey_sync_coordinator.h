#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "control/interactions/control_interaction_lifecycle_events.h"
#include "platform/executor.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/uuid.h"
#include "store/mascot_overlay_runtime_surface.h"

namespace tovix::store {

// Keeps the global hotkeys and the overlay in step with the agent sessions
// and the interaction cards: session phase changes reach the overlay's
// auto-hide and the hotkey router, and changes of the visible cards and
// toasts reach the overlay's layout. A burst of hook events changes phases
// many times in one turn of the main loop; the overlay and the router hear
// it once, after the turn, with the burst's last state. Main thread only.
class AppStoreHotkeySyncCoordinator final {
 public:
  // The hotkey router, which turns the global hotkeys into actions on the
  // session switcher and the request cards.
  struct HotkeyRouter {
    // Points the switcher's and the hotkey manager's callbacks at the router.
    std::function<void()> wire;
    // Copies the number of active switcher rows to the hotkey manager and
    // refreshes or closes an open switcher.
    std::function<void()> handleSessionPhasesChanged;
  };

  struct OverlayCallbacks {
    std::function<void()> repositionForToast;
    std::function<void()> surfaceParticipantsChanged;
  };

  struct Dependencies {
    // Where the phase changes of one turn are handled together.
    platform::WorkQueue& main;
    HotkeyRouter router;
    // The session store's phase notification slot; the coordinator owns it
    // while installed.
    std::function<void()>& sessionPhasesChanged;
    control::ControlInteractionLifecycleEvents& lifecycleEvents;
    // How many sessions the session surface counts as active.
    std::function<std::size_t()> activeSessionCount;
    // Sets the count the hotkey manager's key handler reads from its own
    // thread.
    std::function<void(std::int32_t)> setHotkeyActiveSessionCount;
    // The overlay's surface right now; null while no overlay is attached.
    std::function<MascotOverlayRuntimeSurface*()> mascotRuntimeSurface;
    OverlayCallbacks callbacks;
  };

  // The slot and the lifecycle events must outlive the coordinator.
  static std::shared_ptr<AppStoreHotkeySyncCoordinator> make(Dependencies dependencies);
  AppStoreHotkeySyncCoordinator(const AppStoreHotkeySyncCoordinator&) = delete;
  AppStoreHotkeySyncCoordinator& operator=(const AppStoreHotkeySyncCoordinator&) = delete;

  // Wires the router, takes the phase slot, registers the card and toast
  // handlers (all holding the coordinator weakly) and publishes the active
  // session count; does nothing while installed.
  void install();
  // Lets go of the phase slot and the handlers, and drops phase changes not
  // yet handled. The router stays wired.
  void stop();

 private:
  explicit AppStoreHotkeySyncCoordinator(Dependencies dependencies) : dependencies_(std::move(dependencies)) {}
  // Handles the phase changes once the current turn of the main loop ends.
  void schedulePhasesHandling();
  void handleSessionPhasesChanged();

  Dependencies dependencies_;
  std::optional<platform::Uuid> visibleContentToken_;
  std::optional<platform::Uuid> toastVisibilityToken_;
  bool installed_ = false;
  bool phasesPending_ = false;
  platform::SequenceChecker sequence_{"AppStoreHotkeySyncCoordinator"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
