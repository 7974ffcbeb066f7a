#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mascot/store/mascot_runtime_version_identity.h"
#include "overlay/manager/mascot_overlay_mode_lifecycle_coordinator.h"
#include "overlay/manager/mascot_overlay_snooze_coordinator.h"

namespace tovix::overlay {

// The owner of the mascot overlay, as the store and the views drive it.
// Configurations are animation configurations as installed mascots carry them.
// Main thread only.
class OverlayManager {
 public:
  virtual ~OverlayManager() = default;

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
};

}  // namespace tovix::overlay
