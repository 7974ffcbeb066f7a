#pragma once

#include "agents/agent_lifecycle_input.h"
#include "agents/lifecycle/control_decision.h"
#include "platform/clock.h"

namespace tovix::agents::AgentLifecycleResolver {

// Decides what the end of a turn shows: a "Task completed" toast for a
// completion, and a celebrate (completion) or error (failure) reaction of the
// mascot; nothing at all while the session still waits on a permission
// request. Pure: `now` only dates the requests' expiry.
ControlDecision resolve(const AgentLifecycleInput& input, platform::Date now);

}  // namespace tovix::agents::AgentLifecycleResolver
