#pragma once

#include <vector>

#include "control/arbitration/app_control_state.h"
#include "control/arbitration/control_state.h"
#include "control/arbitration/resolved_app_attention.h"
#include "platform/clock.h"

namespace tovix::control::ControlArbiter {

// The owner of the user's attention: among the claims that are not
// background, the strongest mode, then the highest priority, the latest
// update and the smallest app id. Unowned when nobody claims.
ResolvedAppAttention resolveAttention(const std::vector<AppControlState>& states);

// Decides, for one snapshot, who owns attention and which toasts, cards,
// app display item and stats pill show; `now` only expires display items.
// Records one "control.arbitration.resolved" timeline event per call.
ResolvedControlState resolve(const ControlState& state, platform::Date now);

}  // namespace tovix::control::ControlArbiter
