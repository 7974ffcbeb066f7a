#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "apps/hosting/tovix_surface_host_plan.h"
#include "apps/hosting/tovix_surface_physical_host_item_snapshot.h"
#include "ui/geometry.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// A physical host: puts the surfaces of one host class on screen. Main thread only.
class TovixSurfaceHosting {
 public:
  virtual ~TovixSurfaceHosting() = default;

  virtual TovixSurfaceHostClass hostClass() const = 0;
  // Shows exactly the items of `plan` (only those of this host's class);
  // takes down by itself whatever it showed that `plan` lacks.
  virtual void apply(const TovixSurfaceHostPlan& plan) = 0;
  // Removes the surface at once, without animation, and forgets it; its mount,
  // or null when this host does not hold it.
  virtual std::shared_ptr<const TovixSurfaceMount> relinquish(const TovixSurfaceIdentity& identity) = 0;
  // Takes the surface down with `transition`; `completion` runs once it is gone.
  virtual void unmount(const TovixSurfaceIdentity& identity, TovixSurfaceHostTransition transition,
                       std::function<void()> completion) = 0;
  // Gives the surface keyboard focus now; whether it did.
  virtual bool requestFocus(const TovixSurfaceIdentity& identity) = 0;
  virtual bool hasKeyboardFocus(const TovixSurfaceIdentity& identity) const = 0;
  // The surface of this host that takes the mouse at a screen point.
  virtual std::optional<TovixSurfaceIdentity> identity(ui::Point screenPoint) const = 0;
  virtual bool owns(const ui::PanelWindow& panel) const = 0;
  // One entry per held surface whose view sits in a panel.
  virtual std::vector<TovixSurfacePhysicalHostItemSnapshot> snapshot() const = 0;
};

}  // namespace tovix::apps
