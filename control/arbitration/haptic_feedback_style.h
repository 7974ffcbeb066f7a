#pragma once

#include <cstdint>
#include <string_view>

namespace tovix::control {

enum class HapticFeedbackStyle : std::uint8_t { confirm, align, adjust };

// The case name: "confirm", "align", "adjust".
std::string_view caseName(HapticFeedbackStyle style);

// The trackpad patterns a style is played with.
enum class HapticFeedbackPattern : std::uint8_t { alignment, levelChange };

// adjust plays the level-change pattern; confirm and align the alignment one.
HapticFeedbackPattern hapticFeedbackPattern(HapticFeedbackStyle style);

}  // namespace tovix::control
