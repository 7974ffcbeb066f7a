#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/model/mascot_context.h"
#include "mascot/behavior/mascot_input_target.h"

namespace tovix::apps {

// Holds the first of `candidates` that the current mascot can play, under
// `key` in `scope`, and returns it. When the mascot plays none of them (or
// there are none) the key is cleared, so an earlier pose held under it does
// not outlive a change of mascot, and nothing is returned.
std::optional<mascot::MascotInputTarget> holdFirstSupported(const MascotContext& mascot,
                                                            const std::vector<mascot::MascotInputTarget>& candidates,
                                                            double priority, mascot::MascotInputMode mode,
                                                            mascot::MascotRoutingPolicy routing,
                                                            const std::string& key, const MascotBehaviorScope& scope);

}  // namespace tovix::apps
