#pragma once

#include <string>
#include <vector>

#include "apps/hosting/tovix_surface_host_plan.h"
#include "apps/surface_layout/tovix_app_surface_rect.h"
#include "apps/surface_layout/tovix_surface_host_traits.h"

namespace tovix::apps {

// How far apart two passive surfaces may lie and still share a panel.
inline constexpr double kPassiveGroupingTolerance = 12.0;

using PanelRegionGroup = std::vector<TovixSurfaceHostItemPlan>;

// Splits the visible items of one panel host into the groups that share a
// panel. Without sharing every item is a group; with it, passive surfaces that
// let the mouse through join every group of such surfaces on the same side that
// lies within the tolerance, merging those groups into the first one.
std::vector<PanelRegionGroup> makePanelRegionGroups(const std::vector<TovixSurfaceHostItemPlan>& items,
                                                    bool sharesPassiveRegions);

// "<class>:<storage keys, sorted, joined by |>": equal exactly for the same
// class and the same members, so a group keeps its panel while they stay.
std::string panelRegionKey(TovixSurfaceHostClass hostClass, const PanelRegionGroup& group);

// Origin and size each rounded to whole points, halves away from zero.
TovixAppSurfaceRect roundedToWholePoints(const TovixAppSurfaceRect& rect);

}  // namespace tovix::apps
