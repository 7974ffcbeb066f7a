// Keyboard focus, the pointer and animated take-down of the panel host.
#include <algorithm>
#include <utility>

#include "apps/hosting/semantic_panel_surface_host.h"

namespace tovix::apps {

namespace {

bool contains(const TovixAppSurfaceRect& rect, ui::Point point) {
  return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() && point.y < rect.maxY();
}

}  // namespace

void SemanticPanelSurfaceHost::installCallbacks(PanelRegion& region) {
  const auto host = lifetime_.entry();
  const std::weak_ptr<ui::PanelWindow> weakPanel = region.sharedPanel();
  auto& panel = region.panel();
  panel.commandSurfaceIDProvider = [this, host, weakPanel]() -> std::optional<std::string> {
    auto panel = weakPanel.lock();
    if (!host.enter() || !panel) return std::nullopt;
    const auto* focused = focusedEntry(*panel);
    if (!focused) return std::nullopt;
    return focused->mount->identity.storageKey();
  };
  panel.onKeyDown = [this, host, weakPanel](const ui::KeyEvent& event) {
    auto panel = weakPanel.lock();
    if (!host.enter() || !panel) return false;
    const auto* focused = focusedEntry(*panel);
    if (!focused || !focused->mount->keyDownHandler) return false;
    // Keep the mount alive should the handler take the surface down.
    const auto mount = focused->mount;
    return mount->keyDownHandler(event, panel->firstResponder(), true);
  };
}

const SemanticPanelSurfaceHost::Entry* SemanticPanelSurfaceHost::focusedEntry(const ui::PanelWindow& panel) const {
  for (const auto& held : entries_) {
    const auto region = regionOf(held.mount->identity);
    if (region && &region->panel() == &panel && panel.isKey()) return &held;
  }
  return nullptr;
}

void SemanticPanelSurfaceHost::applyFocusRequest(const std::optional<TovixSurfaceFocusRequest>& request) {
  if (!settings_.permitsKeyboardFocus || !request || !entry(request->identity)) return;
  if (appliedFocusRequest_ == request) return;
  // Remembered before trying, so a refused request is not tried again.
  appliedFocusRequest_ = request;
  requestFocus(request->identity);
}

bool SemanticPanelSurfaceHost::requestFocus(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  const auto* held = entry(identity);
  if (!settings_.permitsKeyboardFocus || !held || !held->plan.isVisible ||
      held->plan.traits.keyboard == TovixSurfaceKeyboardPolicy::passive) {
    return false;
  }
  const auto region = regionOf(identity);
  if (!region) return false;
  if (hasKeyboardFocus(identity)) return true;
  auto& panel = region->panel();
  panel.makeKeyAndOrderFront();
  const bool isKey = panel.isKey();
  emit(isKey ? "surface.host.focused" : "focus.request.rejected", *held,
       isKey ? diagnostics::TovixTimelineOutcome::success : diagnostics::TovixTimelineOutcome::rejected,
       {{"panel_id", std::to_string(panel.panelID())}});
  return isKey;
}

bool SemanticPanelSurfaceHost::hasKeyboardFocus(const TovixSurfaceIdentity& identity) const {
  const auto region = regionOf(identity);
  return region && region->panel().isKey();
}

std::optional<TovixSurfaceIdentity> SemanticPanelSurfaceHost::identity(ui::Point screenPoint) const {
  if (mascotOwnsPointer(screenPoint)) return std::nullopt;
  const Entry* hit = nullptr;
  for (const auto& held : entries_) {
    const auto& plan = held.plan;
    if (!plan.isVisible || plan.traits.pointer != TovixSurfaceHostPointer::interactive ||
        !contains(plan.finalFrame, screenPoint)) {
      continue;
    }
    // The most recently shown surface wins; on a tie the earlier entry.
    if (!hit || plan.sequence > hit->plan.sequence) hit = &held;
  }
  if (!hit) return std::nullopt;
  return hit->mount->identity;
}

bool SemanticPanelSurfaceHost::mascotOwnsPointer(ui::Point screenPoint) const {
  if (settings_.hostClass != TovixSurfaceHostClass::followedBeside &&
      settings_.hostClass != TovixSurfaceHostClass::focusedBeside) {
    return false;
  }
  const auto mascot = settings_.attachesToMascot ? mascotAttachmentPanelProvider_() : nullptr;
  if (!mascot) return false;
  const auto frame = mascot->frame();
  if (!frame.contains(screenPoint)) return false;
  // The mascot panel's own hit test covers its resize handle and its
  // hit-test region; without one the whole panel is the mascot's.
  if (!mascot->solidHitTest) return true;
  return mascot->solidHitTest({screenPoint.x - frame.x, screenPoint.y - frame.y});
}

void SemanticPanelSurfaceHost::unmount(const TovixSurfaceIdentity& identity, TovixSurfaceHostTransition transition,
                                       std::function<void()> completion) {
  sequence_.check();
  auto taken = take(identity);
  if (!taken) {
    completion();
    return;
  }
  auto region = detachFromRegion(identity);
  const auto finish = [this, host = lifetime_.entry(), region, completion = std::move(completion)] {
    if (region && region->empty() && host.enter()) {
      if (auto open = regions_.find(region->key()); open != regions_.end() && open->second == region) {
        regions_.erase(open);
      }
      close(*region);
    }
    completion();
  };
  const bool fades = transition != TovixSurfaceHostTransition::rehost && region && region->empty() &&
                     !panels_.reduceMotion() && taken->didAnimateIn;
  if (!fades) {
    finish();
    return;
  }
  regions_.erase(region->key());
  auto& panel = region->panel();
  // The fading panel takes no mouse events.
  panel.solidHitTest = nullptr;
  panel.setMousePassthrough(true);
  panel.animateAlpha(0, kFadeOutSeconds, finish);
}

}  // namespace tovix::apps
