#include "apps/hosting/mascot_overlay_store.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <utility>

#include "apps/surface_layout/tovix_surface_archetype_policy.h"
#include "ui/views.h"

namespace tovix::apps {

namespace {

// Drawing layers from the lowest: space surfaces lie above everything else.
int layerRank(TovixSurfaceArchetype archetype) {
  switch (archetypePolicy(archetype).layer) {
    case TovixSurfaceLayer::overlay:
      return 0;
    case TovixSurfaceLayer::panel:
      return 1;
    case TovixSurfaceLayer::notice:
      return 2;
    case TovixSurfaceLayer::hud:
      return 3;
    case TovixSurfaceLayer::space:
      return 4;
  }
  return 0;
}

// Whether `a` lies below `b`; of equal ranks the greater id lies lower.
bool liesBelow(const TovixSurfaceParticipant& a, const TovixSurfaceParticipant& b) {
  const auto rank = [](const TovixSurfaceParticipant& p) {
    return std::tuple(layerRank(p.archetype), attentionModeRank(p.mode), p.priority, p.updatedAt, p.sequence);
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b);
  return a.id > b.id;
}

}  // namespace

void MascotOverlayStore::retain(MascotOverlay overlay) {
  sequence_.check();
  const auto found = overlays_.find(overlay.participantID);
  if (found != overlays_.end() && found->second.drawsLike(overlay)) return;
  auto id = overlay.participantID;
  overlays_.insert_or_assign(std::move(id), std::move(overlay));
  dropInactiveKeyboardOwner();
  changed.emit();
}

void MascotOverlayStore::dismiss(const std::string& participantID) {
  sequence_.check();
  const bool removed = overlays_.erase(participantID) > 0;
  changed.emit();
  if (!removed) return;
  dropInactiveKeyboardOwner();
  const bool hadParticipation = participations_.erase(participantID) > 0;
  changed.emit();
  if (hadParticipation && onHostPresentationChanged) onHostPresentationChanged();
}

bool MascotOverlayStore::isActive(const std::string& participantID) const {
  return overlays_.contains(participantID) &&
         std::ranges::find(visibleParticipantIDs_, participantID) != visibleParticipantIDs_.end();
}

void MascotOverlayStore::presentHost(MascotOverlay overlay, TovixSurfaceParticipation participation) {
  sequence_.check();
  assert(overlay.participantID == participation.id);
  const auto& id = participation.id;
  const auto stored = overlays_.find(id);
  const auto storedParticipation = participations_.find(id);
  if (stored != overlays_.end() && stored->second.drawsLike(overlay) && storedParticipation != participations_.end() &&
      storedParticipation->second == participation) {
    return;
  }
  overlays_.insert_or_assign(id, std::move(overlay));
  participations_.insert_or_assign(id, std::move(participation));
  changed.emit();
  if (onHostPresentationChanged) onHostPresentationChanged();
}

void MascotOverlayStore::applySurfaceDecisions(const std::vector<TovixSurfaceParticipantDecision>& decisions) {
  sequence_.check();
  std::vector<const TovixSurfaceParticipant*> visible;
  for (const auto& decision : decisions) {
    if (decision.isVisible) visible.push_back(&decision.participant);
  }
  std::ranges::stable_sort(visible, [](const auto* a, const auto* b) { return liesBelow(*a, *b); });
  visibleParticipantIDs_.clear();
  for (const auto* participant : visible) visibleParticipantIDs_.push_back(participant->id);
  dropInactiveKeyboardOwner();
  changed.emit();
}

void MascotOverlayStore::claimKeyboard(const std::string& participantID) {
  sequence_.check();
  if (!isActive(participantID)) return;
  keyboardOwner_ = participantID;
  changed.emit();
}

std::optional<std::string> MascotOverlayStore::commandRendererID(
    const std::optional<std::string>& responderOverlayID) const {
  if (const auto* containing = overlayContaining(responderOverlayID)) return containing->participantID;
  if (keyboardOwner_ && isActive(*keyboardOwner_)) return keyboardOwner_;
  const auto visible = visibleOverlays();
  if (visible.empty()) return std::nullopt;
  return visible.back().participantID;
}

bool MascotOverlayStore::handleKeyDown(const ui::KeyEvent& event,
                                       const std::optional<ui::FirstResponder>& firstResponder,
                                       const std::optional<std::string>& responderOverlayID, bool hasFocus) const {
  const auto* target = keyboardTarget(responderOverlayID);
  // The first target is final: one without a handler hands the key to the panel, not to the next overlay.
  if (!target || !target->keyDownHandler) return false;
  // A copy: the handler may change the store.
  const auto handler = target->keyDownHandler;
  return handler(event, firstResponder, hasFocus);
}

std::vector<MascotOverlay> MascotOverlayStore::visibleOverlays() const {
  std::vector<MascotOverlay> visible;
  for (const auto& id : visibleParticipantIDs_) {
    if (const auto found = overlays_.find(id); found != overlays_.end()) visible.push_back(found->second);
  }
  return visible;
}

ui::View MascotOverlayStore::view(const std::function<ui::View()>& menu) const {
  std::vector<ui::View> layers;
  for (const auto& overlay : visibleOverlays()) {
    const auto content = overlay.isMenu() ? menu() : overlay.surface->contentView();
    layers.push_back(content.frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .maxHeight = ui::infinity})
                         .id(overlay.participantID));
  }
  return ui::ZStack(std::move(layers));
}

const MascotOverlay* MascotOverlayStore::overlayContaining(const std::optional<std::string>& responderOverlayID) const {
  if (!responderOverlayID || !isActive(*responderOverlayID)) return nullptr;
  const auto& overlay = overlays_.at(*responderOverlayID);
  return overlay.isMenu() ? nullptr : &overlay;
}

const MascotOverlay* MascotOverlayStore::keyboardTarget(const std::optional<std::string>& responderOverlayID) const {
  if (const auto* containing = overlayContaining(responderOverlayID)) return containing;
  if (keyboardOwner_) {
    if (const auto owner = overlays_.find(*keyboardOwner_); owner != overlays_.end()) return &owner->second;
  }
  for (auto id = visibleParticipantIDs_.rbegin(); id != visibleParticipantIDs_.rend(); ++id) {
    if (const auto found = overlays_.find(*id); found != overlays_.end()) return &found->second;
  }
  return nullptr;
}

void MascotOverlayStore::dropInactiveKeyboardOwner() {
  if (keyboardOwner_ && !isActive(*keyboardOwner_)) keyboardOwner_.reset();
}

}  // namespace tovix::apps
