#pragma once

#include <cstdint>
#include <functional>

#include "control/arbitration/agent_stats_display_state.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// The latest published state of the agent stats pill. Main thread only.
class AgentStatsDisplayChannel {
 public:
  // Replaces the held state when it differs in any field; an equal state
  // changes nothing and tells no observer.
  void publish(AgentStatsDisplayState state);

  const AgentStatsDisplayState& displayState() const { return displayState_; }
  std::int64_t revision() const { return revision_; }

  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

 private:
  AgentStatsDisplayState displayState_;
  std::int64_t revision_ = 0;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AgentStatsDisplayChannel"};
};

}  // namespace tovix::control
