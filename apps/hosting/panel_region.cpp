#include "apps/hosting/panel_region.h"

#include <algorithm>
#include <utility>

#include "ui/views.h"

namespace tovix::apps {

PanelRegion::PanelRegion(std::string key, std::shared_ptr<ui::PanelWindow> panel)
    : key_(std::move(key)), panel_(std::move(panel)) {}

std::shared_ptr<PanelRegion> PanelRegion::make(std::string key, std::shared_ptr<ui::PanelWindow> panel) {
  std::shared_ptr<PanelRegion> region(new PanelRegion(std::move(key), std::move(panel)));
  region->panel_->setContent([weak = std::weak_ptr<PanelRegion>(region)] {
    if (auto self = weak.lock()) return self->body();
    return ui::ZStack({});
  });
  return region;
}

void PanelRegion::place(std::vector<Placement> placements, ui::Size size) {
  placements_ = std::move(placements);
  size_ = size;
  panel_->setNeedsRender();
}

bool PanelRegion::remove(const TovixSurfaceIdentity& identity) {
  const auto removed = std::erase_if(
      placements_, [&identity](const Placement& placement) { return placement.mount->identity == identity; });
  if (removed > 0) panel_->setNeedsRender();
  return removed > 0;
}

bool PanelRegion::holds(const TovixSurfaceIdentity& identity) const {
  return std::any_of(placements_.begin(), placements_.end(),
                     [&identity](const Placement& placement) { return placement.mount->identity == identity; });
}

ui::View PanelRegion::body() const {
  std::vector<ui::View> children;
  children.reserve(placements_.size());
  for (const auto& placement : placements_) {
    const auto& frame = placement.frame;
    // Views lay out from the top-left corner, frames count from the
    // bottom-left.
    const double top = size_.height - frame.y - frame.height;
    children.push_back(placement.mount->contentView()
                           .frame(ui::FixedFrame{.width = frame.width, .height = frame.height})
                           .offset(frame.x, top));
  }
  return ui::ZStack(ui::Alignment::topLeading(), std::move(children))
      .frame(ui::FixedFrame{.width = size_.width, .height = size_.height, .alignment = ui::Alignment::topLeading()});
}

}  // namespace tovix::apps
