#include "control/arbitration/app_display_arbiter.h"

#include <algorithm>

#include "control/arbitration/ranking_priority.h"

namespace tovix::control::AppDisplayArbiter {

AppDisplayState resolve(const std::vector<AppDisplayItem>& items, const ResolvedAppAttention& attention,
                        platform::Date now) {
  std::vector<const AppDisplayItem*> survivors;
  for (const auto& item : items) {
    const bool live = !item.expiresAt || *item.expiresAt > now;
    if (live && attention.passesGate(item.appId)) survivors.push_back(&item);
  }
  const auto first = std::ranges::min_element(survivors, [](const AppDisplayItem* a, const AppDisplayItem* b) {
    const double priorityA = rankingPriority(a->priority);
    const double priorityB = rankingPriority(b->priority);
    if (priorityA != priorityB) return priorityA > priorityB;
    if (a->updatedAt != b->updatedAt) return a->updatedAt > b->updatedAt;
    return a->appId < b->appId;
  });
  if (first == survivors.end()) return AppDisplayState::empty();
  return AppDisplayState{**first};
}

}  // namespace tovix::control::AppDisplayArbiter
