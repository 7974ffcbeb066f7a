#include "apps/hosting/tovix_surface_focus_coordinator.h"

namespace tovix::apps {

namespace {

// The latest snapshot that passes `accepts`; the first in the list among equals.
template <class Predicate>
std::optional<TovixSurfaceKeyboardSnapshot> latest(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots,
                                                   Predicate accepts) {
  const TovixSurfaceKeyboardSnapshot* best = nullptr;
  for (const auto& snapshot : snapshots) {
    if (!accepts(snapshot)) continue;
    if (!best || snapshot.updatedAt > best->updatedAt ||
        (snapshot.updatedAt == best->updatedAt && snapshot.sequence > best->sequence)) {
      best = &snapshot;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

bool takesKeys(const TovixSurfaceKeyboardSnapshot& snapshot) {
  return snapshot.isVisible && snapshot.keyboardPolicy != TovixSurfaceKeyboardPolicy::passive;
}

}  // namespace

std::optional<TovixSurfaceKeyboardSnapshot> TovixSurfaceFocusCoordinator::target(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) {
  if (auto focused = latest(snapshots, [](const auto& s) { return takesKeys(s) && s.hasKeyboardFocus; })) {
    return focused;
  }
  return latest(snapshots,
                [](const auto& s) { return takesKeys(s) && s.keyboardPolicy == TovixSurfaceKeyboardPolicy::modal; });
}

std::optional<TovixSurfaceKeyboardSnapshot> TovixSurfaceFocusCoordinator::activationTarget(
    const std::string& appId, const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) {
  return latest(snapshots, [&appId](const auto& s) {
    return s.identity.appId() == appId && takesKeys(s) && s.focusActivation == TovixAppSurfaceFocusActivation::onOpen;
  });
}

}  // namespace tovix::apps
