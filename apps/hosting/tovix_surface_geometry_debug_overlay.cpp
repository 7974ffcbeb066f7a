#include "apps/hosting/tovix_surface_geometry_debug_overlay.h"

namespace tovix::apps {

TovixSurfaceGeometryDebugOverlay::TovixSurfaceGeometryDebugOverlay(platform::Defaults& defaults,
                                                                   ui::PanelWindowFactory& panels)
    : defaults_(defaults),
      panels_(panels),
      defaultsObserver_(defaults.observe(kFlagKey, [this] { refreshVisibility(); })) {}

TovixSurfaceGeometryDebugOverlay::~TovixSurfaceGeometryDebugOverlay() {
  if (panel_) panel_->close();
}

void TovixSurfaceGeometryDebugOverlay::refreshVisibility() {
  sequence_.check();
  if (!defaults_.boolValue(kFlagKey) || !snapshot_) {
    if (panel_) panel_->orderOut();
    return;
  }
  const auto& visible = snapshot_->plan.screenVisibleFrame;
  const ui::Rect frame{visible.minX(), visible.minY(), visible.extentX(), visible.extentY()};
  auto& panel = ensurePanel(frame);
  if (panel.frame() != frame) panel.setFrame(frame);
  canvas_ = {.snapshot = snapshot_, .screenOrigin = frame.origin(), .size = frame.size()};
  panel.setNeedsRender();
  panel.orderFront();
}

ui::PanelWindow& TovixSurfaceGeometryDebugOverlay::ensurePanel(ui::Rect frame) {
  if (!panel_) {
    panel_ = panels_.makePanel(frame);
    panel_->setAllowsKeyboardFocus(false);
    panel_->setMousePassthrough(true);
    panel_->setContent([this] { return canvas_.body(); });
  }
  return *panel_;
}

}  // namespace tovix::apps
