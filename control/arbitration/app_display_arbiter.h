#pragma once

#include <vector>

#include "control/arbitration/app_display_item.h"
#include "control/arbitration/app_display_state.h"
#include "control/arbitration/resolved_app_attention.h"
#include "platform/clock.h"

namespace tovix::control::AppDisplayArbiter {

// The one item the HUD shows among all apps' items: unexpired at `now`
// (an item expiring exactly at `now` is gone), let through by the attention
// gate, then highest priority, latest update, smallest app id.
AppDisplayState resolve(const std::vector<AppDisplayItem>& items, const ResolvedAppAttention& attention,
                        platform::Date now);

}  // namespace tovix::control::AppDisplayArbiter
