#pragma once

#include <memory>
#include <optional>

#include "apps/hosting/tovix_surface_geometry_debug_view.h"
#include "platform/defaults.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"
#include "ui/panel_window.h"

namespace tovix::apps {

// Shows the latest host plan's geometry in a click-through panel over the
// screen's visible frame while the user-defaults flag "overlay_show_debug" is
// on. The application only reads the flag. Main thread only.
class TovixSurfaceGeometryDebugOverlay {
 public:
  static constexpr const char* kFlagKey = "overlay_show_debug";

  // `defaults` is the application's suite; both must outlive the overlay.
  TovixSurfaceGeometryDebugOverlay(platform::Defaults& defaults, ui::PanelWindowFactory& panels);
  ~TovixSurfaceGeometryDebugOverlay();
  TovixSurfaceGeometryDebugOverlay(const TovixSurfaceGeometryDebugOverlay&) = delete;
  TovixSurfaceGeometryDebugOverlay& operator=(const TovixSurfaceGeometryDebugOverlay&) = delete;

  void setSnapshot(TovixSurfaceHostDiagnosticSnapshot snapshot) { snapshot_ = std::move(snapshot); }
  // Shows the panel over the latest plan's visible frame while the flag is on
  // and a snapshot exists; orders it out otherwise, keeping it for later.
  void refreshVisibility();

  // Made on the first show and kept.
  const std::shared_ptr<ui::PanelWindow>& panel() const { return panel_; }
  const TovixSurfaceGeometryDebugView& canvas() const { return canvas_; }

 private:
  ui::PanelWindow& ensurePanel(ui::Rect frame);

  platform::Defaults& defaults_;
  ui::PanelWindowFactory& panels_;
  std::optional<TovixSurfaceHostDiagnosticSnapshot> snapshot_;
  TovixSurfaceGeometryDebugView canvas_;
  std::shared_ptr<ui::PanelWindow> panel_;
  platform::SequenceChecker sequence_{"TovixSurfaceGeometryDebugOverlay"};
  platform::ScopedConnection defaultsObserver_;
};

}  // namespace tovix::apps
