#pragma once

#include "control/arbitration/agent_stats_display_channel.h"
#include "control/arbitration/agent_stats_display_state.h"
#include "control/arbitration/app_control_state_channel.h"
#include "platform/clock.h"

namespace tovix::control {

// The read side of the agent stats pill: the published value after the
// attention rule, resolved afresh on every read. A view that shows it
// observes both channels. Main thread only.
class AgentStatsSurface {
 public:
  AgentStatsSurface(const AgentStatsDisplayChannel& channel, const AppControlStateChannel& appControlStateChannel,
                    const platform::Clock& clock)
      : channel_(channel), appControlStateChannel_(appControlStateChannel), clock_(clock) {}

  // Visible exactly when a count is above 0 and no app outside the pill's
  // source apps holds focused or exclusive attention.
  AgentStatsDisplayState displayState() const;

 private:
  const AgentStatsDisplayChannel& channel_;
  const AppControlStateChannel& appControlStateChannel_;
  const platform::Clock& clock_;
};

}  // namespace tovix::control
