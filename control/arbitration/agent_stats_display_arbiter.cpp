#include "control/arbitration/agent_stats_display_arbiter.h"

namespace tovix::control::AgentStatsDisplayArbiter {

AgentStatsDisplayState resolve(const AgentStatsDisplayState& published, const ResolvedAppAttention& attention) {
  if (!published.stats.hasActivity()) return AgentStatsDisplayState::empty();
  AgentStatsDisplayState shown = published;
  const bool heldBack = attention.mode != AppAttentionMode::background && attention.ownerAppId &&
                        !published.sourceAppIds.contains(*attention.ownerAppId);
  shown.isVisible = !heldBack;
  return shown;
}

}  // namespace tovix::control::AgentStatsDisplayArbiter
