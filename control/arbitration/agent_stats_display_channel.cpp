#include "control/arbitration/agent_stats_display_channel.h"

namespace tovix::control {

void AgentStatsDisplayChannel::publish(AgentStatsDisplayState state) {
  sequence_.check();
  if (state == displayState_) return;
  displayState_ = std::move(state);
  ++revision_;
  changed_.emit();
}

}  // namespace tovix::control
