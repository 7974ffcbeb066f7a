#pragma once

#include <optional>

#include "agents/any_codable.h"
#include "apps/workwithme/work_with_me_panel_state.h"

namespace tovix::apps {

// The panel surface's view id and its one props key.
inline constexpr const char* kWorkWithMePanelViewId = "tovix.work-with-me";
inline constexpr const char* kWorkWithMePanelStateKey = "state";

// {"state": <the state's JSON>}; empty when the state cannot be encoded.
agents::AnyCodable::Map workWithMePanelProps(const WorkWithMePanelState& state);
// The state under "state"; none when it is missing or does not decode.
std::optional<WorkWithMePanelState> workWithMePanelState(const agents::AnyCodable::Map& props);

}  // namespace tovix::apps
