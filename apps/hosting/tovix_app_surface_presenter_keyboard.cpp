// The presenter's keyboard side: focus, attention, the Escape owner and the
// global command route it reports.

#include <algorithm>
#include <utility>

#include "apps/hosting/tovix_app_surface_presenter.h"
#include "apps/hosting/tovix_surface_focus_coordinator.h"
#include "apps/hosting/tovix_surface_keyboard_coordinator.h"
#include "apps/surfaces/surface_timeline_ids.h"
#include "diagnostics/tovix_developer_timeline.h"

namespace tovix::apps {
namespace {

using diagnostics::TovixTimelineEvent;
using diagnostics::TovixTimelineOutcome;

void emitFocusEvent(const char* name, TovixTimelineEvent event) {
  event.source = "surface-focus";
  event.level = diagnostics::TovixTimelineLevel::core;
  diagnostics::TovixDeveloperTimeline::current().emit({name}, std::move(event));
}

TovixTimelineEvent surfaceEvent(const TovixAppPresentedSurface& surface) {
  TovixTimelineEvent event;
  stampSurfaceIds(event, surface.mount()->identity, surface.mount()->presentationId);
  return event;
}

bool escapesWhileHoldingAttention(const TovixAppSurfaceDeclaration& declaration) {
  return declaration.dismiss && declaration.dismiss->escape &&
         declaration.dismiss->escape->when == TovixAppSurfaceEscapeAvailability::temporary;
}

// Asks for keyboard focus as soon as it opens, and can take it.
bool takesFocusOnOpen(const TovixAppSurfaceDeclaration& declaration) {
  return declaration.keyboard && declaration.keyboard->focus == TovixAppSurfaceFocusActivation::onOpen &&
         TovixSurfacePresentationResolver::resolve(declaration).keyboard != TovixSurfaceKeyboardPolicy::passive;
}

std::optional<std::string> storageKey(const std::optional<TovixSurfaceIdentity>& identity) {
  return identity ? std::optional(identity->storageKey()) : std::nullopt;
}

std::optional<TovixSurfaceIdentity> identityOf(const std::optional<TovixSurfaceKeyboardSnapshot>& snapshot) {
  return snapshot ? std::optional(snapshot->identity) : std::nullopt;
}

diagnostics::TovixTimelineValue keyOrNull(const std::optional<TovixSurfaceIdentity>& identity) {
  return identity ? diagnostics::TovixTimelineValue(identity->storageKey()) : nullptr;
}

}  // namespace

TovixSurfaceKeyboardState TovixAppSurfacePresenter::keyboardState() const {
  sequence_.check();
  return keyboardState(keyboardSnapshots());
}

std::vector<TovixSurfaceKeyboardSnapshot> TovixAppSurfacePresenter::keyboardSnapshots() const {
  std::vector<TovixSurfaceKeyboardSnapshot> snapshots;
  for (const auto& [key, surface] : surfaces_) {
    const auto& declaration = surface->declaration();
    const auto policy = TovixSurfacePresentationResolver::resolve(declaration);
    const auto& mount = *surface->mount();
    auto scope = TovixSurfaceShortcutScope::none;
    if (escapesWhileHoldingAttention(declaration))
      scope = TovixSurfaceShortcutScope::attention;
    else if (declaration.keyboard)
      scope = TovixSurfaceShortcutScope::focused;
    snapshots.push_back({
        .identity = mount.identity,
        .presentationId = mount.presentationId,
        .keyboardPolicy = policy.keyboard,
        .focusActivation = declaration.keyboard ? std::optional(declaration.keyboard->focus) : std::nullopt,
        .shortcutScope = scope,
        .exitDecision = declaration.exitDecision(),
        .bindings = declaration.keyboard ? declaration.keyboard->shortcuts
                                         : std::vector<TovixAppSurfaceShortcutBinding>{},
        .isVisible = surface->geometry().visible,
        .hasKeyboardFocus = hostHasKeyboardFocus(mount.identity),
        .updatedAt = surface->updatedAt(),
        .sequence = surface->sequence(),
        .attentionMode = policy.attentionMode,
        .priority = policy.attentionPriority,
    });
  }
  return snapshots;
}

std::optional<TovixSurfaceIdentity> TovixAppSurfacePresenter::attentionOwner(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const {
  attentionCoordinator_.reconcile(snapshots);
  return attentionCoordinator_.owner(snapshots);
}

TovixSurfaceKeyboardState TovixAppSurfacePresenter::keyboardState(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const {
  sequence_.check();
  return TovixSurfaceKeyboardCoordinator::state(snapshots, attentionOwner(snapshots));
}

std::optional<TovixSurfaceFocusRequest> TovixAppSurfacePresenter::plannedFocusRequest() const {
  if (!desiredKeyboardFocus_ || !desiredKeyboardFocusRevision_) return std::nullopt;
  const auto found = surfaces_.find(desiredKeyboardFocus_->storageKey());
  if (found == surfaces_.end() || !found->second->geometry().visible ||
      !takesFocusOnOpen(found->second->declaration()))
    return std::nullopt;
  return TovixSurfaceFocusRequest{*desiredKeyboardFocus_, *desiredKeyboardFocusRevision_};
}

std::optional<TovixSurfaceIdentity> TovixAppSurfacePresenter::plannedAttentionTarget() const {
  return attentionOwner(keyboardSnapshots());
}

TovixSurfaceHosting* TovixAppSurfacePresenter::hostHolding(const TovixSurfaceIdentity& identity) const {
  const auto held = hostRouter_->hostByIdentity().find(identity);
  if (held == hostRouter_->hostByIdentity().end()) return nullptr;
  const auto host = hostRouter_->hosts().find(held->second);
  return host == hostRouter_->hosts().end() ? nullptr : host->second.get();
}

bool TovixAppSurfacePresenter::hostHasKeyboardFocus(const TovixSurfaceIdentity& identity) const {
  const auto* host = hostHolding(identity);
  return host && host->hasKeyboardFocus(identity);
}

void TovixAppSurfacePresenter::notifyGlobalCommandRoute() {
  const auto snapshots = keyboardSnapshots();
  const auto state = keyboardState(snapshots);
  const auto visible = std::ranges::count_if(snapshots, [](const auto& snapshot) { return snapshot.isVisible; });
  reportKeyboardOwnership(state, visible);
  if (state.globalCommandRoute == lastReportedGlobalCommandRoute_) return;
  lastReportedGlobalCommandRoute_ = state.globalCommandRoute;
  if (onGlobalCommandRouteChanged) onGlobalCommandRouteChanged(state.globalCommandRoute);
}

void TovixAppSurfacePresenter::republishGlobalCommandRoute() {
  sequence_.check();
  lastReportedGlobalCommandRoute_.reset();
  notifyGlobalCommandRoute();
}

void TovixAppSurfacePresenter::reportKeyboardOwnership(const TovixSurfaceKeyboardState& state,
                                                       std::int64_t visibleSurfaceCount) {
  const auto focusOwner = identityOf(state.focusOwner);
  const auto exitOwner = identityOf(state.exitOwner);
  if (hasReportedKeyboardOwnership_ && focusOwner == lastReportedFocusOwner_ && exitOwner == lastReportedExitOwner_)
    return;
  hasReportedKeyboardOwnership_ = true;
  lastReportedFocusOwner_ = focusOwner;
  lastReportedExitOwner_ = exitOwner;

  TovixTimelineEvent event{.source = "surface-keyboard", .level = diagnostics::TovixTimelineLevel::core};
  const auto& named = state.focusOwner ? state.focusOwner : state.exitOwner;
  if (named) {
    stampSurfaceIds(event, named->identity, std::nullopt);
    event.surfacePresentationId = state.focusOwner && state.focusOwner->presentationId
                                      ? state.focusOwner->presentationId
                                      : (state.exitOwner ? state.exitOwner->presentationId : std::nullopt);
  }
  diagnostics::TovixTimelineValue exitRoute = nullptr;
  if (state.exitRoute) exitRoute = *state.exitRoute == TovixSurfaceExitRoute::local ? "local" : "global";
  diagnostics::TovixTimelineValue focusKind = nullptr;
  if (state.focusOwnership)
    focusKind = *state.focusOwnership == TovixSurfaceFocusOwnership::appKit ? "appKit" : "modal";
  event.details = {
      {"exit_behavior", state.exitOwner ? state.exitOwner->exitDecision.text() : "pass_through"},
      {"exit_owner", keyOrNull(exitOwner)},
      {"exit_route", exitRoute},
      {"focus_kind", focusKind},
      {"focus_owner", keyOrNull(focusOwner)},
      {"visible_surface_count", visibleSurfaceCount},
  };
  diagnostics::TovixDeveloperTimeline::current().emit({"keyboard.ownership.changed"}, std::move(event));
}

std::optional<TovixSurfaceIdentity> TovixAppSurfacePresenter::requestKeyboardFocus(const std::string& appId) {
  sequence_.check();
  attentionCoordinator_.clear();
  // Held here: focusing reconciles, which may change the table.
  const auto surface = focusCandidate(appId);
  if (!surface) {
    setDesiredKeyboardFocus(std::nullopt);
    notifyGlobalCommandRoute();
    return std::nullopt;
  }
  setDesiredKeyboardFocus(surface->mount()->identity);
  emitFocusEvent("focus.requested", surfaceEvent(*surface));
  if (focus(*surface)) return surface->mount()->identity;
  auto rejected = surfaceEvent(*surface);
  rejected.outcome = TovixTimelineOutcome::rejected;
  rejected.reason = "host_did_not_accept_focus";
  emitFocusEvent("focus.request.rejected", std::move(rejected));
  return std::nullopt;
}

std::shared_ptr<TovixAppPresentedSurface> TovixAppSurfacePresenter::focusCandidate(const std::string& appId) const {
  if (const auto target = TovixSurfaceFocusCoordinator::activationTarget(appId, keyboardSnapshots())) {
    const auto found = surfaces_.find(target->identity.storageKey());
    return found == surfaces_.end() ? nullptr : found->second;
  }
  std::shared_ptr<TovixAppPresentedSurface> latest;
  for (const auto& [key, surface] : surfaces_) {
    if (surface->appId() != appId || !takesFocusOnOpen(surface->declaration())) continue;
    if (!latest || surface->updatedAt() > latest->updatedAt() ||
        (surface->updatedAt() == latest->updatedAt() && surface->sequence() > latest->sequence()))
      latest = surface;
  }
  return latest;
}

bool TovixAppSurfacePresenter::focus(const TovixAppPresentedSurface& surface) {
  const auto identity = surface.mount()->identity;
  const auto& keyboard = surface.declaration().keyboard;
  if (!surface.geometry().visible || !keyboard || keyboard->focus != TovixAppSurfaceFocusActivation::onOpen) {
    clearKeyboardFocusIntent(identity);
    return false;
  }
  // The revision stays: the host sees the request of this focus attempt.
  desiredKeyboardFocus_ = identity;
  surfaceCoordinator_.reconcile("keyboard_focus_requested");
  const bool focused = hostHasKeyboardFocus(identity);
  clearKeyboardFocusIntent(identity);
  notifyGlobalCommandRoute();
  return focused;
}

void TovixAppSurfacePresenter::clearKeyboardFocusIntent(const std::optional<TovixSurfaceIdentity>& identity) {
  if (!identity || identity == desiredKeyboardFocus_) setDesiredKeyboardFocus(std::nullopt);
}

void TovixAppSurfacePresenter::setDesiredKeyboardFocus(const std::optional<TovixSurfaceIdentity>& identity) {
  desiredKeyboardFocus_ = identity;
  desiredKeyboardFocusRevision_ = identity ? std::optional(++nextKeyboardFocusRevision_) : std::nullopt;
}

void TovixAppSurfacePresenter::handlePointerIntent(ui::Point screenPoint) {
  sequence_.check();
  const auto identity = hostRouter_->identity(screenPoint);
  const auto found = identity ? surfaces_.find(identity->storageKey()) : surfaces_.end();
  if (found != surfaces_.end() && escapesWhileHoldingAttention(found->second->declaration()))
    attentionCoordinator_.activate(*identity);
  else
    attentionCoordinator_.clear();
  notifyGlobalCommandRoute();
}

void TovixAppSurfacePresenter::handleExternalSurfaceKeyboardIntent() {
  sequence_.check();
  attentionCoordinator_.clear();
  notifyGlobalCommandRoute();
}

void TovixAppSurfacePresenter::observeKeyboardFocusChanges() {
  const auto entry = lifetime_.entry();
  keyFocusObservation_ = panels_.keyFocusChanged.connect([this, entry](ui::PanelWindow* panel, bool becameKey) {
    if (!entry.enter() || !panel) return;
    const auto& hosts = hostRouter_->hosts();
    if (std::ranges::none_of(hosts, [panel](const auto& host) { return host.second->owns(*panel); })) return;
    // Handled after the focus change is over, as it may come in the middle of a plan.
    loop_.post([this, entry, becameKey] {
      if (entry.enter()) handleKeyFocusChanged(becameKey);
    });
  });
}

std::optional<TovixSurfaceIdentity> TovixAppSurfacePresenter::observedKeyboardFocus() const {
  for (const auto& snapshot : keyboardSnapshots())
    if (snapshot.hasKeyboardFocus) return snapshot.identity;
  return std::nullopt;
}

void TovixAppSurfacePresenter::handleKeyFocusChanged(bool becameKey) {
  const auto observed = observedKeyboardFocus();
  if (becameKey ? observed != desiredKeyboardFocus_ : !observed) setDesiredKeyboardFocus(observed);
  reportObservedKeyboardFocus(observed);
  notifyGlobalCommandRoute();
}

void TovixAppSurfacePresenter::reportObservedKeyboardFocus(const std::optional<TovixSurfaceIdentity>& observed) {
  if (observed == lastObservedKeyboardFocusOwner_) return;
  const auto previous = std::exchange(lastObservedKeyboardFocusOwner_, observed);
  TovixTimelineEvent event{
      .outcome = TovixTimelineOutcome::success, .from = storageKey(previous), .to = storageKey(observed)};
  if (observed) stampSurfaceIds(event, *observed, std::nullopt);
  for (const auto& owner : {observed, previous}) {
    const auto found = owner ? surfaces_.find(owner->storageKey()) : surfaces_.end();
    if (found != surfaces_.end()) {
      event.surfacePresentationId = found->second->mount()->presentationId;
      break;
    }
  }
  emitFocusEvent("focus.changed", std::move(event));
}

}  // namespace tovix::apps
