#pragma once

namespace tovix::overlay {

// Switches the mascot overlay on and off. The switch is kept per account under
// "overlay_enabled" in the application's defaults; the mode host it reports to
// is held weakly, and each operation that needs it does nothing once it is gone.
class MascotOverlayModeLifecycleCoordinator {
 public:
  virtual ~MascotOverlayModeLifecycleCoordinator() = default;

  // While the standalone overlay is up: remembers where its mascot stood and
  // hides the standalone panels, so the mascot can come back there.
  virtual void prepareForMascotPresentation() = 0;
  // Stores true under "overlay_enabled" and tells the mode host, when it still
  // exists. Shows nothing by itself.
  virtual void enableOverlay() = 0;
  // Stores false under "overlay_enabled", tells the mode host, cancels a
  // snooze, keeps the mascot's place and tears the mascot down.
  virtual void disableOverlay() = 0;
  // With the overlay switched on, brings back the persisted mascot (or the
  // stored URL); then refreshes auto-hide.
  virtual void restoreIfNeeded() = 0;
};

}  // namespace tovix::overlay
