#pragma once

#include <memory>
#include <optional>

#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "ui/panel_window.h"

namespace tovix::overlay {

// The panels of the mascot on screen.
struct MascotOverlayPanelSet {
  // The panel the mascot is drawn in; attached surfaces ride on it.
  std::shared_ptr<ui::PanelWindow> mascotPanel;
  // The panel around the mascot that hosts the space surfaces.
  std::shared_ptr<ui::PanelWindow> overlayHostPanel;
  // Where in the mascot panel the mascot stands, in screen coordinates.
  std::optional<apps::TovixAppSurfaceRect> mascotPlacementScreenFrame;
};

}  // namespace tovix::overlay
