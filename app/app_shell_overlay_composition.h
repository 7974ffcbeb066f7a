#pragma once

#include "app/overlay_composition_context.h"
#include "overlay/manager/overlay_manager.h"

namespace tovix::app {

// Joins the store and the mascot overlay, which keep no reference to each
// other: the overlay gets the store's control context; the store's surface
// coordinator and space surface host read the overlay's panels and
// participants and hand it their decisions; the overlay's callbacks lead into
// store operations and surface reconciliations. Every link holds its target
// weakly: the store through its lifetime entry, the overlay through its
// shared_ptr. Installed once per launch, before the store starts; never undone.
// The store's overlay seam completes the control context and takes the steps
// that wait for a mascot on screen.
class AppShellOverlayComposition {
 public:
  static constexpr const char* kInstalledReason = "overlay_composition_installed";
  static constexpr const char* kPlacementChangedReason = "mascot_placement_changed";
  static constexpr const char* kParticipantsChangedReason = "surface_participants_changed";
  static constexpr const char* kHostPresentationChangedReason = "host_presentation_changed";

  AppShellOverlayComposition() = delete;

  // Main thread only.
  static void install(const OverlayCompositionContext& store, overlay::OverlayManager& overlay);
};

}  // namespace tovix::app
