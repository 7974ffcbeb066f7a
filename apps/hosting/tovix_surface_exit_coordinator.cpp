#include "apps/hosting/tovix_surface_exit_coordinator.h"

#include <tuple>

namespace tovix::apps {

namespace {

// 0 when the surface cannot take Escape now.
int exitRank(const TovixSurfaceKeyboardSnapshot& snapshot, const std::optional<TovixSurfaceIdentity>& attentionOwner) {
  if (!snapshot.isVisible || snapshot.exitDecision.value() == TovixSurfaceExitDecision::Case::passThrough) return 0;
  switch (snapshot.shortcutScope) {
    case TovixSurfaceShortcutScope::modal: return 3;
    case TovixSurfaceShortcutScope::focused: return snapshot.hasKeyboardFocus ? 2 : 0;
    case TovixSurfaceShortcutScope::attention: return attentionOwner == snapshot.identity ? 1 : 0;
    case TovixSurfaceShortcutScope::none:
    case TovixSurfaceShortcutScope::visible: break;
  }
  return 0;
}

}  // namespace

std::optional<TovixSurfaceKeyboardSnapshot> TovixSurfaceExitCoordinator::target(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots,
    const std::optional<TovixSurfaceIdentity>& attentionOwner) {
  const TovixSurfaceKeyboardSnapshot* best = nullptr;
  int bestRank = 0;
  for (const auto& snapshot : snapshots) {
    const int rank = exitRank(snapshot, attentionOwner);
    if (rank == 0) continue;
    const auto key = std::tuple(rank, attentionModeRank(snapshot.attentionMode), snapshot.priority,
                                snapshot.updatedAt, snapshot.sequence);
    if (!best || key > std::tuple(bestRank, attentionModeRank(best->attentionMode), best->priority, best->updatedAt,
                                  best->sequence)) {
      best = &snapshot;
      bestRank = rank;
    }
  }
  if (!best) return std::nullopt;
  return *best;
}

}  // namespace tovix::apps
