#include "apps/hosting/tovix_space_surface_host.h"

#include <algorithm>
#include <string>
#include <utility>

#include "apps/surface_layout/tovix_surface_layout_engine.h"
#include "apps/surfaces/surface_timeline_ids.h"

namespace tovix::apps {

namespace {

using diagnostics::TovixTimelineOutcome;

TovixAppSurfaceRect spaceSurfaceRect(const ui::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

void TovixSpaceSurfaceHost::connect(std::weak_ptr<MascotOverlayStore> overlayStore, OverlayPanelProvider overlayPanel) {
  sequence_.check();
  overlayStore_ = std::move(overlayStore);
  overlayPanel_ = std::move(overlayPanel);
  if (const auto store = overlayStore_.lock()) {
    for (const auto& held : mounts_) store->retain(overlayOf(held));
  }
  actOnFocusRequest();
}

void TovixSpaceSurfaceHost::apply(const TovixSurfaceHostPlan& plan) {
  sequence_.check();
  std::vector<TovixSurfaceIdentity> planned;
  for (const auto& item : plan.items) planned.push_back(item.mount->identity);
  std::vector<TovixSurfaceIdentity> leaving;
  for (const auto& held : mounts_) {
    if (std::ranges::find(planned, held.identity) == planned.end()) leaving.push_back(held.identity);
  }
  for (const auto& identity : leaving) relinquish(identity);

  interactiveIdentities_.clear();
  for (const auto& item : plan.items) {
    if (item.isVisible && item.traits.pointer == TovixSurfaceHostPointer::interactive) {
      interactiveIdentities_.insert(item.mount->identity);
    }
  }

  const auto store = overlayStore_.lock();
  for (const auto& item : plan.items) {
    const auto& identity = item.mount->identity;
    auto held = std::ranges::find(mounts_, identity, &Held::identity);
    const bool alreadyHeld = held != mounts_.end() && held->mount == item.mount;
    if (held == mounts_.end()) {
      held = mounts_.insert(mounts_.end(), {identity, item.mount});
    } else {
      held->mount = item.mount;
    }
    // Hidden items too: the store's visible list decides whether they show.
    if (store) store->retain(overlayOf(*held));
    if (alreadyHeld) continue;
    diagnostics::TovixTimelineEvent event;
    event.source = "space-surface-host";
    event.level = diagnostics::TovixTimelineLevel::detail;
    event.outcome = TovixTimelineOutcome::success;
    stampSurfaceIds(event, identity, item.mount->presentationId);
    event.details = {{"generation", plan.generation}, {"host", "space"}};
    timeline_.emit({"surface.host.assigned"}, std::move(event));
  }

  focusRequest_.reset();
  if (plan.focusRequest && find(plan.focusRequest->identity)) focusRequest_ = plan.focusRequest;
  actOnFocusRequest();
}

std::shared_ptr<const TovixSurfaceMount> TovixSpaceSurfaceHost::relinquish(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  const auto held = std::ranges::find(mounts_, identity, &Held::identity);
  if (held == mounts_.end()) return nullptr;
  auto mount = held->mount;
  mounts_.erase(held);
  interactiveIdentities_.erase(identity);
  if (focusRequest_ && focusRequest_->identity == identity) focusRequest_.reset();
  // Leaving the store takes the view out of the panel.
  if (const auto store = overlayStore_.lock()) store->dismiss(identity.storageKey());
  return mount;
}

void TovixSpaceSurfaceHost::unmount(const TovixSurfaceIdentity& identity, TovixSurfaceHostTransition,
                                    std::function<void()> completion) {
  relinquish(identity);
  if (completion) completion();
}

bool TovixSpaceSurfaceHost::requestFocus(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  const auto* held = find(identity);
  if (!held) return false;
  const auto store = overlayStore_.lock();
  const auto panel = panelShowing(identity);
  if (!store || !panel) return false;
  // The keyboard owner is the overlay whose content holds the panel's keys.
  store->claimKeyboard(identity.storageKey());
  if (hasKeyboardFocus(identity)) return true;
  panel->makeKeyAndOrderFront();
  const bool isKey = panel->isKey();

  diagnostics::TovixTimelineEvent event;
  event.source = "space-surface-host";
  event.level = diagnostics::TovixTimelineLevel::detail;
  event.outcome = isKey ? TovixTimelineOutcome::success : TovixTimelineOutcome::rejected;
  stampSurfaceIds(event, identity, held->mount->presentationId);
  event.details = {{"host", "space"}};
  timeline_.emit({isKey ? "surface.host.focused" : "focus.request.rejected"}, std::move(event));
  return isKey;
}

bool TovixSpaceSurfaceHost::hasKeyboardFocus(const TovixSurfaceIdentity& identity) const {
  const auto store = overlayStore_.lock();
  const auto panel = find(identity) ? panelShowing(identity) : nullptr;
  return store && panel && panel->isKey() && store->keyboardOwnerParticipantID() == identity.storageKey();
}

std::optional<TovixSurfaceIdentity> TovixSpaceSurfaceHost::identity(ui::Point screenPoint) const {
  const auto store = overlayStore_.lock();
  if (!store) return std::nullopt;
  const auto overlays = store->visibleOverlays();
  for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
    const auto held = std::ranges::find_if(
        mounts_, [&](const Held& candidate) { return candidate.identity.storageKey() == overlay->participantID; });
    if (held == mounts_.end() || !interactiveIdentities_.contains(held->identity)) continue;
    const auto panel = panelShowing(held->identity);
    if (!panel) continue;
    const auto frame = panel->frame();
    if (!frame.contains(screenPoint)) continue;
    // The surface's view fills the panel.
    const ui::Point local{screenPoint.x - frame.x, screenPoint.y - frame.y};
    if (!mascotSquare(frame.size()).contains(local)) return held->identity;
  }
  return std::nullopt;
}

bool TovixSpaceSurfaceHost::owns(const ui::PanelWindow& panel) const {
  return std::ranges::any_of(mounts_, [&](const Held& held) { return panelShowing(held.identity).get() == &panel; });
}

std::vector<TovixSurfacePhysicalHostItemSnapshot> TovixSpaceSurfaceHost::snapshot() const {
  std::vector<TovixSurfacePhysicalHostItemSnapshot> items;
  for (const auto& held : mounts_) {
    const auto panel = panelShowing(held.identity);
    if (!panel) continue;
    const auto frame = spaceSurfaceRect(panel->frame());
    items.push_back({.identity = held.identity,
                     .presentationId = held.mount->presentationId,
                     .hostClass = TovixSurfaceHostClass::space,
                     .panelID = std::to_string(panel->panelID()),
                     .panelFrame = frame,
                     .contentFrame = frame,
                     .isVisible = panel->isVisible(),
                     .isKey = panel->isKey()});
  }
  return items;
}

ui::Rect TovixSpaceSurfaceHost::mascotSquare(ui::Size size) {
  const double side = std::min(size.width, size.height);
  const double ring = 2 * TovixSurfaceLayoutEngine::ringGap + 2 * TovixSurfaceLayoutEngine::labelHeadroom;
  const double edge = std::min(side, 2 * surfaceCenterClearance + std::max(0.0, side - ring));
  return {(size.width - edge) / 2, (size.height - edge) / 2, edge, edge};
}

const TovixSpaceSurfaceHost::Held* TovixSpaceSurfaceHost::find(const TovixSurfaceIdentity& identity) const {
  const auto held = std::ranges::find(mounts_, identity, &Held::identity);
  return held == mounts_.end() ? nullptr : &*held;
}

MascotOverlay TovixSpaceSurfaceHost::overlayOf(const Held& held) const {
  return {.participantID = held.identity.storageKey(),
          .surface = held.mount,
          .ownsPointer = interactiveIdentities_.contains(held.identity),
          .keyDownHandler = held.mount->keyDownHandler};
}

std::shared_ptr<ui::PanelWindow> TovixSpaceSurfaceHost::panelShowing(const TovixSurfaceIdentity& identity) const {
  const auto store = overlayStore_.lock();
  if (!store || !overlayPanel_ || !store->isActive(identity.storageKey())) return nullptr;
  return overlayPanel_();
}

void TovixSpaceSurfaceHost::actOnFocusRequest() {
  if (!focusRequest_ || focusRequest_ == appliedFocusRequest_) return;
  appliedFocusRequest_ = focusRequest_;
  requestFocus(focusRequest_->identity);
}

}  // namespace tovix::apps
