#pragma once

#include <cstdint>
#include <string_view>

namespace tovix::diagnostics {

// Events of level diagnostic are written only by a timeline that records them.
enum class TovixTimelineLevel : std::uint8_t { core, detail, diagnostic };

enum class TovixTimelineOutcome : std::uint8_t { success, ignored, failure, rejected, cancelled, timeout };

// The case name, as written under "level" and "outcome".
std::string_view rawValue(TovixTimelineLevel level);
std::string_view rawValue(TovixTimelineOutcome outcome);

}  // namespace tovix::diagnostics
