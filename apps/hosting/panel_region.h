#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/hosting/tovix_surface_mount.h"
#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "apps/surface_layout/tovix_surface_identity.h"
#include "ui/panel_window.h"
#include "ui/view.h"

namespace tovix::apps {

// One panel of a panel host and the surfaces it shows. The panel draws each
// surface's content at its place; the content never learns about the panel.
class PanelRegion {
 public:
  // A surface's content and its frame in the panel's coordinates (origin at
  // the panel's bottom-left, y up, like screen frames).
  struct Placement {
    std::shared_ptr<const TovixSurfaceMount> mount;
    TovixAppSurfaceRect frame;
  };

  // Makes the region and lets its panel draw it.
  static std::shared_ptr<PanelRegion> make(std::string key, std::shared_ptr<ui::PanelWindow> panel);

  const std::string& key() const { return key_; }
  ui::PanelWindow& panel() const { return *panel_; }
  const std::shared_ptr<ui::PanelWindow>& sharedPanel() const { return panel_; }

  // Replaces what the panel shows; `size` is the panel's size.
  void place(std::vector<Placement> placements, ui::Size size);
  // Takes one surface's content out of the panel; whether it was there.
  bool remove(const TovixSurfaceIdentity& identity);
  bool holds(const TovixSurfaceIdentity& identity) const;
  bool empty() const { return placements_.empty(); }
  const std::vector<Placement>& placements() const { return placements_; }

  // The mascot panel this panel is attached to, if it still lives.
  std::weak_ptr<ui::PanelWindow> childParent;

  // The panel's content: every placed surface at its frame.
  ui::View body() const;

 private:
  PanelRegion(std::string key, std::shared_ptr<ui::PanelWindow> panel);

  std::string key_;
  std::shared_ptr<ui::PanelWindow> panel_;
  std::vector<Placement> placements_;
  ui::Size size_;
};

}  // namespace tovix::apps
