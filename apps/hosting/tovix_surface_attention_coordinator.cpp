#include "apps/hosting/tovix_surface_attention_coordinator.h"

#include <algorithm>

namespace tovix::apps {

namespace {

bool isEligible(const TovixSurfaceKeyboardSnapshot& snapshot) {
  return snapshot.isVisible && snapshot.shortcutScope == TovixSurfaceShortcutScope::attention &&
         snapshot.exitDecision.value() != TovixSurfaceExitDecision::Case::passThrough;
}

void moveToTop(std::vector<TovixSurfaceIdentity>& stack, const TovixSurfaceIdentity& identity) {
  std::erase(stack, identity);
  stack.push_back(identity);
}

}  // namespace

void TovixSurfaceAttentionCoordinator::reconcile(const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) {
  sequence_.check();
  std::vector<const TovixSurfaceKeyboardSnapshot*> eligible;
  for (const auto& snapshot : snapshots) {
    if (isEligible(snapshot)) eligible.push_back(&snapshot);
  }
  std::ranges::stable_sort(eligible, [](const auto* a, const auto* b) {
    if (a->sequence != b->sequence) return a->sequence < b->sequence;
    return a->updatedAt < b->updatedAt;
  });
  std::unordered_set<TovixSurfaceIdentity> eligibleIdentities;
  for (const auto* snapshot : eligible) eligibleIdentities.insert(snapshot->identity);

  std::erase_if(stack_, [&](const auto& identity) { return !eligibleIdentities.contains(identity); });
  for (const auto* snapshot : eligible) {
    if (!knownEligible_.contains(snapshot->identity)) moveToTop(stack_, snapshot->identity);
  }
  knownEligible_ = std::move(eligibleIdentities);
}

void TovixSurfaceAttentionCoordinator::activate(const TovixSurfaceIdentity& identity) {
  sequence_.check();
  if (knownEligible_.contains(identity)) moveToTop(stack_, identity);
}

std::optional<TovixSurfaceIdentity> TovixSurfaceAttentionCoordinator::owner(
    const std::vector<TovixSurfaceKeyboardSnapshot>& snapshots) const {
  sequence_.check();
  if (stack_.empty()) return std::nullopt;
  const auto& top = stack_.back();
  const bool shown = std::ranges::any_of(snapshots, [&top](const auto& snapshot) {
    return snapshot.identity == top && snapshot.isVisible &&
           snapshot.shortcutScope == TovixSurfaceShortcutScope::attention;
  });
  if (!shown) return std::nullopt;
  return top;
}

}  // namespace tovix::apps
