#include "apps/hosting/semantic_panel_surface_host.h"

#include <algorithm>
#include <utility>

#include "apps/surfaces/surface_timeline_ids.h"

namespace tovix::apps {

namespace {

ui::Rect toPanelRect(const TovixAppSurfaceRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

TovixAppSurfaceRect toSurfaceRect(const ui::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

TovixAppSurfaceRect unionOfFinalFrames(const PanelRegionGroup& group) {
  double minX = group.front().finalFrame.minX();
  double minY = group.front().finalFrame.minY();
  double maxX = group.front().finalFrame.maxX();
  double maxY = group.front().finalFrame.maxY();
  for (const auto& item : group) {
    minX = std::min(minX, item.finalFrame.minX());
    minY = std::min(minY, item.finalFrame.minY());
    maxX = std::max(maxX, item.finalFrame.maxX());
    maxY = std::max(maxY, item.finalFrame.maxY());
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool isInteractive(const TovixSurfaceHostItemPlan& item) {
  return item.traits.pointer == TovixSurfaceHostPointer::interactive;
}

}  // namespace

SemanticPanelSurfaceHost::SemanticPanelSurfaceHost(Settings settings, ui::PanelWindowFactory& panels,
                                                   MascotPanelProvider mascotAttachmentPanelProvider,
                                                   TimelineProvider timeline)
    : settings_(settings),
      panels_(panels),
      mascotAttachmentPanelProvider_(std::move(mascotAttachmentPanelProvider)),
      timeline_(std::move(timeline)) {}

std::shared_ptr<SemanticPanelSurfaceHost> SemanticPanelSurfaceHost::make(
    Settings settings, ui::PanelWindowFactory& panels, MascotPanelProvider mascotAttachmentPanelProvider,
    TimelineProvider timeline) {
  return std::shared_ptr<SemanticPanelSurfaceHost>(
      new SemanticPanelSurfaceHost(settings, panels, std::move(mascotAttachmentPanelProvider), std::move(timeline)));
}

std::string SemanticPanelSurfaceHost::eventSource() const {
  return std::string(kTovixSurfaceHostClassNames.name(settings_.hostClass)) + "-surface-host";
}

void SemanticPanelSurfaceHost::emit(const char* name, const Entry& entry, diagnostics::TovixTimelineOutcome outcome,
                                    diagnostics::TovixTimelineDetails details) const {
  diagnostics::TovixTimelineEvent event;
  event.source = eventSource();
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = outcome;
  stampSurfaceIds(event, entry.mount->identity, entry.mount->presentationId);
  details.emplace("host", std::string(kTovixSurfaceHostClassNames.name(settings_.hostClass)));
  event.details = std::move(details);
  timeline_().emit({name}, std::move(event));
}

SemanticPanelSurfaceHost::Entry* SemanticPanelSurfaceHost::entry(const TovixSurfaceIdentity& identity) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&identity](const Entry& entry) { return entry.mount->identity == identity; });
  return found == entries_.end() ? nullptr : &*found;
}

const SemanticPanelSurfaceHost::Entry* SemanticPanelSurfaceHost::entry(const TovixSurfaceIdentity& identity) const {
  return const_cast<SemanticPanelSurfaceHost*>(this)->entry(identity);
}

std::shared_ptr<PanelRegion> SemanticPanelSurfaceHost::regionOf(const TovixSurfaceIdentity& identity) const {
  const auto key = regionKeyByIdentity_.find(identity);
  if (key == regionKeyByIdentity_.end()) return nullptr;
  const auto region = regions_.find(key->second);
  return region == regions_.end() ? nullptr : region->second;
}

std::shared_ptr<PanelRegion> SemanticPanelSurfaceHost::detachFromRegion(const TovixSurfaceIdentity& identity) {
  auto region = regionOf(identity);
  regionKeyByIdentity_.erase(identity);
  if (region) region->remove(identity);
  return region;
}

std::optional<SemanticPanelSurfaceHost::Entry> SemanticPanelSurfaceHost::take(const TovixSurfaceIdentity& identity) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&identity](const Entry& entry) { return entry.mount->identity == identity; });
  if (found == entries_.end()) return std::nullopt;
  auto taken = std::move(*found);
  entries_.erase(found);
  return taken;
}

void SemanticPanelSurfaceHost::apply(const TovixSurfaceHostPlan& plan) {
  sequence_.check();
  std::vector<TovixSurfaceIdentity> gone;
  for (const auto& held : entries_) {
    const auto& identity = held.mount->identity;
    const bool planned = std::any_of(plan.items.begin(), plan.items.end(),
                                     [&identity](const auto& item) { return item.mount->identity == identity; });
    if (!planned) gone.push_back(identity);
  }
  for (const auto& identity : gone) relinquish(identity);

  for (const auto& item : plan.items) {
    if (auto* held = entry(item.mount->identity); held && held->mount == item.mount) {
      held->plan = item;
      continue;
    }
    // The surface came back with another mount: the old one goes first.
    relinquish(item.mount->identity);
    entries_.push_back({.mount = item.mount, .plan = item});
    emit("surface.host.assigned", entries_.back(), diagnostics::TovixTimelineOutcome::success,
         {{"generation", plan.generation}});
  }

  reconcileRegions(plan);
  applyFocusRequest(plan.focusRequest);
}

void SemanticPanelSurfaceHost::reconcileRegions(const TovixSurfaceHostPlan& plan) {
  std::vector<TovixSurfaceHostItemPlan> visible;
  std::copy_if(plan.items.begin(), plan.items.end(), std::back_inserter(visible),
               [](const TovixSurfaceHostItemPlan& item) { return item.isVisible; });

  auto previous = std::exchange(regions_, {});
  regionKeyByIdentity_.clear();
  for (const auto& group : makePanelRegionGroups(visible, settings_.sharesPassiveRegions)) {
    const auto key = panelRegionKey(settings_.hostClass, group);
    const auto kept = previous.find(key);
    auto region = kept != previous.end() ? kept->second : makeRegion(key);
    configure(*region, group);
    regions_[key] = region;
    for (const auto& item : group) regionKeyByIdentity_[item.mount->identity] = key;
  }
  for (const auto& [key, region] : previous) {
    const auto kept = regions_.find(key);
    if (kept == regions_.end() || kept->second != region) close(*region);
  }
}

std::shared_ptr<PanelRegion> SemanticPanelSurfaceHost::makeRegion(const std::string& key) {
  // The panel stays out until configure orders it in.
  auto region = PanelRegion::make(key, panels_.makePanel({}));
  installCallbacks(*region);
  return region;
}

void SemanticPanelSurfaceHost::configure(PanelRegion& region, const PanelRegionGroup& group) {
  auto& panel = region.panel();
  const auto target = roundedToWholePoints(unionOfFinalFrames(group));
  const auto targetFrame = toPanelRect(target);
  panel.setFrame(targetFrame);

  std::vector<PanelRegion::Placement> placements;
  placements.reserve(group.size());
  for (const auto& item : group) {
    const auto& frame = item.finalFrame;
    placements.push_back({item.mount, roundedToWholePoints({frame.minX() - target.minX(), frame.minY() - target.minY(),
                                                            frame.extentX(), frame.extentY()})});
  }
  region.place(std::move(placements), targetFrame.size());

  const bool interactive = std::any_of(group.begin(), group.end(), isInteractive);
  panel.setAllowsKeyboardFocus(settings_.permitsKeyboardFocus &&
                               std::any_of(group.begin(), group.end(), [](const TovixSurfaceHostItemPlan& item) {
                                 return item.traits.keyboard != TovixSurfaceKeyboardPolicy::passive;
                               }));
  if (interactive) {
    panel.solidHitTest = [this, host = lifetime_.entry(),
                          weakPanel = std::weak_ptr(region.sharedPanel())](ui::Point point) {
      auto panel = weakPanel.lock();
      if (!host.enter() || !panel) return false;
      const auto origin = panel->frame().origin();
      return identity({origin.x + point.x, origin.y + point.y}).has_value();
    };
    panel.startMousePassthroughTracking();
  } else {
    // Nothing in the panel takes the mouse: everything passes to what lies
    // below.
    panel.solidHitTest = nullptr;
    panel.setMousePassthrough(true);
  }

  attach(region, group);

  bool needsFadeIn = false;
  for (const auto& item : group) {
    if (auto* held = entry(item.mount->identity)) {
      needsFadeIn = needsFadeIn || !held->didAnimateIn;
      held->didAnimateIn = true;
    }
  }
  if (needsFadeIn && !panels_.reduceMotion() && !panel.isVisible()) {
    panel.setAlpha(0);
    panel.orderFront();
    panel.animateAlpha(1, kFadeInSeconds, {});
  } else {
    panel.setAlpha(1);
    panel.orderFront();
  }
}

void SemanticPanelSurfaceHost::attach(PanelRegion& region, const PanelRegionGroup& group) {
  auto& panel = region.panel();
  auto parent = settings_.attachesToMascot ? mascotAttachmentPanelProvider_() : nullptr;
  if (!parent) {
    panel.detachFromParent();
    region.childParent.reset();
    return;
  }
  if (region.childParent.lock() == parent && panel.parent() == parent.get()) return;
  panel.detachFromParent();
  const bool overMascot = settings_.hostClass == TovixSurfaceHostClass::passiveOverMascot ||
                          settings_.hostClass == TovixSurfaceHostClass::focusedOverMascot;
  // Interactive surfaces beside the mascot sit below it, so the mascot keeps
  // the mouse where they meet.
  const bool below = !overMascot && std::any_of(group.begin(), group.end(), isInteractive);
  panel.attach(*parent, below ? ui::PanelWindow::Ordering::below : ui::PanelWindow::Ordering::above);
  region.childParent = parent;
}

void SemanticPanelSurfaceHost::close(PanelRegion& region) {
  auto& panel = region.panel();
  panel.detachFromParent();
  region.childParent.reset();
  panel.solidHitTest = nullptr;
  panel.setMousePassthrough(true);
  panel.onKeyDown = nullptr;
  panel.commandSurfaceIDProvider = nullptr;
  panel.orderOut();
  panel.close();
}

std::shared_ptr<const TovixSurfaceMount> SemanticPanelSurfaceHost::relinquish(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  auto taken = take(identity);
  if (!taken) return nullptr;
  if (auto region = detachFromRegion(identity); region && region->empty()) {
    if (auto open = regions_.find(region->key()); open != regions_.end() && open->second == region) {
      regions_.erase(open);
    }
    close(*region);
  }
  return taken->mount;
}

bool SemanticPanelSurfaceHost::owns(const ui::PanelWindow& panel) const {
  return std::any_of(regions_.begin(), regions_.end(),
                     [&panel](const auto& region) { return &region.second->panel() == &panel; });
}

std::vector<TovixSurfacePhysicalHostItemSnapshot> SemanticPanelSurfaceHost::snapshot() const {
  std::vector<TovixSurfacePhysicalHostItemSnapshot> items;
  for (const auto& held : entries_) {
    const auto& identity = held.mount->identity;
    const auto region = regionOf(identity);
    if (!region) continue;
    const auto& placements = region->placements();
    const auto placed = std::find_if(placements.begin(), placements.end(), [&identity](const auto& placement) {
      return placement.mount->identity == identity;
    });
    if (placed == placements.end()) continue;
    const auto& panel = region->panel();
    const auto panelFrame = panel.frame();
    items.push_back({
        .identity = identity,
        .presentationId = held.mount->presentationId,
        .hostClass = settings_.hostClass,
        .panelID = std::to_string(panel.panelID()),
        .panelFrame = toSurfaceRect(panelFrame),
        .contentFrame = roundedToWholePoints(placed->frame.movedBy(panelFrame.x, panelFrame.y)),
        .isVisible = panel.isVisible() && held.plan.isVisible,
        .isKey = panel.isKey(),
    });
  }
  return items;
}

}  // namespace tovix::apps
