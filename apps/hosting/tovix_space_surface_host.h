#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "apps/hosting/mascot_overlay_store.h"
#include "apps/hosting/tovix_surface_hosting.h"
#include "diagnostics/tovix_developer_timeline.h"
#include "platform/sequence_checker.h"

namespace tovix::apps {

// Hosts the space surfaces: they get no window of their own but are drawn in
// the panel around the mascot as overlays of the mascot overlay store, which
// decides whether and in which order they show. A surface's view sits in that
// panel while its overlay is active in the store. Main thread only.
class TovixSpaceSurfaceHost final : public TovixSurfaceHosting {
 public:
  // The panel around the mascot, or null while no mascot overlay is up; asked
  // each time, so the host follows a rebuilt panel.
  using OverlayPanelProvider = std::function<std::shared_ptr<ui::PanelWindow>()>;

  // Edge of the margin kept around the mascot inside the ring of surfaces.
  static constexpr double surfaceCenterClearance = 4;

  explicit TovixSpaceSurfaceHost(diagnostics::TovixDeveloperTimeline& timeline) : timeline_(timeline) {}

  // Once, before the first plan: puts the held surfaces into the store and
  // carries out a pending focus request.
  void connect(std::weak_ptr<MascotOverlayStore> overlayStore, OverlayPanelProvider overlayPanel);

  TovixSurfaceHostClass hostClass() const override { return TovixSurfaceHostClass::space; }
  void apply(const TovixSurfaceHostPlan& plan) override;
  std::shared_ptr<const TovixSurfaceMount> relinquish(const TovixSurfaceIdentity& identity) override;
  // Space surfaces leave at once, whatever the transition.
  void unmount(const TovixSurfaceIdentity& identity, TovixSurfaceHostTransition transition,
               std::function<void()> completion) override;
  bool requestFocus(const TovixSurfaceIdentity& identity) override;
  bool hasKeyboardFocus(const TovixSurfaceIdentity& identity) const override;
  // The topmost interactive space surface at the point, unless the point lies
  // on the mascot in the middle of the ring.
  std::optional<TovixSurfaceIdentity> identity(ui::Point screenPoint) const override;
  bool owns(const ui::PanelWindow& panel) const override;
  std::vector<TovixSurfacePhysicalHostItemSnapshot> snapshot() const override;

  // The mascot's square in a canvas of `size`: the mascot and the clearance
  // around it, centred; in the canvas's own coordinates.
  static ui::Rect mascotSquare(ui::Size size);

 private:
  struct Held {
    TovixSurfaceIdentity identity;
    std::shared_ptr<const TovixSurfaceMount> mount;
  };

  const Held* find(const TovixSurfaceIdentity& identity) const;
  MascotOverlay overlayOf(const Held& held) const;
  // The panel the surface's view sits in: the overlay panel while the store shows it.
  std::shared_ptr<ui::PanelWindow> panelShowing(const TovixSurfaceIdentity& identity) const;
  void actOnFocusRequest();

  diagnostics::TovixDeveloperTimeline& timeline_;
  std::vector<Held> mounts_;  // in the order they came
  std::unordered_set<TovixSurfaceIdentity> interactiveIdentities_;
  std::weak_ptr<MascotOverlayStore> overlayStore_;
  OverlayPanelProvider overlayPanel_;
  std::optional<TovixSurfaceFocusRequest> focusRequest_;
  // Only ever moves on to the next differing request, so a failed one is not retried.
  std::optional<TovixSurfaceFocusRequest> appliedFocusRequest_;
  platform::SequenceChecker sequence_{"TovixSpaceSurfaceHost"};
};

}  // namespace tovix::apps
