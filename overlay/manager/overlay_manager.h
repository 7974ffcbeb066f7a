#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/surface_layout/tovix_surface_participant.h"
#include "mascot/store/mascot_runtime_version_identity.h"
#include "overlay/manager/mascot_overlay_display_state.h"
#include "overlay/manager/mascot_overlay_mode_lifecycle_coordinator.h"
#include "overlay/manager/mascot_overlay_panel_set.h"
#include "overlay/manager/mascot_overlay_snooze_coordinator.h"
#include "overlay/manager/mascot_overlay_snooze_toast_presenter.h"
#include "overlay/manager/overlay_control_context.h"
#include "overlay/manager/overlay_manager_callbacks.h"
#include "platform/lifetime_guard.h"

namespace tovix::overlay {

// The owner of the mascot overlay, as the store and the views drive it.
// Configurations are animation configurations as installed mascots carry them.
// Whoever joins it to the store reaches it through lifetimeEntry(), so as not
// to outlive it. Main thread only.
class OverlayManager {
 public:
  virtual ~OverlayManager() = default;

  // Open while the manager lives; the concrete manager closes it before any
  // of its parts goes.
  virtual platform::LifetimeGuard::Entry lifetimeEntry() const = 0;

  // The overlay is switched on (kept per account as "overlay_enabled").
  virtual bool isOverlayEnabled() const = 0;
  // A mascot is on screen.
  virtual bool isOverlayActive() const = 0;
  // The configuration the overlay shows, if any.
  virtual std::optional<nlohmann::json> currentConfig() const = 0;
  // Null while the overlay has no snooze.
  virtual MascotOverlaySnoozeCoordinator* snoozeCoordinator() = 0;
  // Created on first use and kept for the rest of the run.
  virtual MascotOverlayModeLifecycleCoordinator& ensureModeLifecycleCoordinator() = 0;

  // Shows the persistent mascot with `config`; `reason` is for diagnostics.
  // `runtimeIdentity` names the runtime the configuration was built from,
  // when a caller waits for that runtime to be committed.
  virtual void showOverlayWithConfig(const nlohmann::json& config, const std::string& reason,
                                     const std::optional<mascot::MascotRuntimeVersionIdentity>& runtimeIdentity) = 0;
  // Keeps `config` per account as the mascot to restore ("overlay_config")
  // without showing it.
  virtual void updatePersistentOverlayConfig(const nlohmann::json& config) = 0;

  // Hands the overlay the store's surfaces and stores, and has a change of
  // the stats panel's geometry count as a change of surface participation.
  virtual void installControlContext(const OverlayControlContext& context) = 0;
  // Nothing while no mascot panel exists.
  virtual std::optional<MascotOverlayPanelSet> mascotPanelSet() const = 0;
  // The overlay's own elements, as competitors for space on screen.
  virtual std::vector<apps::TovixSurfaceParticipant> currentSurfaceParticipants() const = 0;
  // Shows and hides the overlay's elements as the surface layout decided.
  virtual void applySurfaceDecisions(const std::vector<apps::TovixSurfaceParticipantDecision>& decisions) = 0;

  const OverlayManagerCallbacks& callbacks() const { return callbacks_; }
  // Replaces the callbacks and fires callbacksChanged().
  void setCallbacks(OverlayManagerCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    callbacksChanged_.emit();
  }
  platform::Signal<>& callbacksChanged() { return callbacksChanged_; }
  MascotOverlayDisplayState& displayState() { return displayState_; }
  MascotOverlaySnoozeToastPresenter& snoozeToastPresenter() { return snoozeToastPresenter_; }

 private:
  OverlayManagerCallbacks callbacks_;
  platform::Signal<> callbacksChanged_;
  MascotOverlayDisplayState displayState_;
  MascotOverlaySnoozeToastPresenter snoozeToastPresenter_;
};

}  // namespace tovix::overlay
