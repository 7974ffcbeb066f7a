#include "apps/hosting/panel_region_groups.h"

#include <algorithm>
#include <cmath>

namespace tovix::apps {

namespace {

bool sharesPanels(const TovixSurfaceHostItemPlan& item) {
  return item.traits.keyboard == TovixSurfaceKeyboardPolicy::passive &&
         item.traits.pointer == TovixSurfaceHostPointer::none;
}

bool fits(const PanelRegionGroup& group, const TovixSurfaceHostItemPlan& item) {
  const bool sameKind = std::all_of(group.begin(), group.end(), [&item](const TovixSurfaceHostItemPlan& member) {
    return sharesPanels(member) && member.geometry.side == item.geometry.side;
  });
  return sameKind && std::any_of(group.begin(), group.end(), [&item](const TovixSurfaceHostItemPlan& member) {
           return member.finalFrame.insetBy(-kPassiveGroupingTolerance).intersects(item.finalFrame);
         });
}

}  // namespace

std::vector<PanelRegionGroup> makePanelRegionGroups(const std::vector<TovixSurfaceHostItemPlan>& items,
                                                    bool sharesPassiveRegions) {
  std::vector<PanelRegionGroup> groups;
  for (const auto& item : items) {
    if (!sharesPassiveRegions || !sharesPanels(item)) {
      groups.push_back({item});
      continue;
    }
    std::vector<std::size_t> matches;
    for (std::size_t index = 0; index < groups.size(); ++index) {
      if (fits(groups[index], item)) matches.push_back(index);
    }
    if (matches.empty()) {
      groups.push_back({item});
      continue;
    }
    auto& first = groups[matches.front()];
    first.push_back(item);
    for (std::size_t index = 1; index < matches.size(); ++index) {
      const auto& other = groups[matches[index]];
      first.insert(first.end(), other.begin(), other.end());
    }
    // From the highest index down, so the indexes still to erase stay valid.
    for (std::size_t index = matches.size() - 1; index >= 1; --index) {
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(matches[index]));
    }
  }
  return groups;
}

std::string panelRegionKey(TovixSurfaceHostClass hostClass, const PanelRegionGroup& group) {
  std::vector<std::string> keys;
  keys.reserve(group.size());
  for (const auto& item : group) keys.push_back(item.mount->identity.storageKey());
  std::sort(keys.begin(), keys.end());
  std::string key(kTovixSurfaceHostClassNames.name(hostClass));
  key += ':';
  for (std::size_t index = 0; index < keys.size(); ++index) {
    if (index > 0) key += '|';
    key += keys[index];
  }
  return key;
}

TovixAppSurfaceRect roundedToWholePoints(const TovixAppSurfaceRect& rect) {
  return {std::round(rect.x), std::round(rect.y), std::round(rect.width), std::round(rect.height)};
}

}  // namespace tovix::apps
