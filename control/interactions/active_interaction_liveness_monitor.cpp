#include "control/interactions/active_interaction_liveness_monitor.h"

namespace tovix::control {

void ActiveInteractionLivenessMonitor::start(std::function<void()> onTick) {
  timer_.cancel();
  timer_ = main_.repeat(kInterval, [this, onTick = std::move(onTick)] { main_.post(onTick); });
}

}  // namespace tovix::control
