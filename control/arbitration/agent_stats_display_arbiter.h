#pragma once

#include "control/arbitration/agent_stats_display_state.h"
#include "control/arbitration/resolved_app_attention.h"

namespace tovix::control::AgentStatsDisplayArbiter {

// The pill to show: the empty state when nothing is counted; otherwise the
// published numbers, visible unless an app outside their sources holds
// focused or exclusive attention. The published visibility is ignored.
AgentStatsDisplayState resolve(const AgentStatsDisplayState& published, const ResolvedAppAttention& attention);

}  // namespace tovix::control::AgentStatsDisplayArbiter
