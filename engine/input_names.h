#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tovix::engine {

inline constexpr std::string_view kBehaviourPrefix = "behavior::";
inline constexpr std::string_view kActionPrefix = "action::";
inline constexpr std::string_view kNodePrefix = "node::";  // read-only, like kRest
inline constexpr std::string_view kRest = "behavior::rest";
inline constexpr std::string_view kLoopCount = "node::loopCount";
inline constexpr std::string_view kNodeTime = "node::nodeTime";
inline constexpr std::string_view kClick = "action::click";
inline constexpr std::string_view kPointerHover = "behavior::pointerHover";

// Plain names that stand for "behavior::" inputs.
inline constexpr std::array<std::string_view, 13> kBehaviours = {
    "rest",         "attention",   "working",    "focus",   "celebrate", "error",  "waiting",
    "pointerHover", "heldContact", "heldShake", "falling", "ambient",   "rhythm"};

// Inputs that mark reactions which must follow the user at once.
inline constexpr std::array<std::string_view, 5> kHeldInputs = {kPointerHover, kClick, "behavior::heldContact",
                                                                "behavior::heldShake", "behavior::falling"};

inline bool is_held_input(std::string_view name) {
  return std::find(kHeldInputs.begin(), kHeldInputs.end(), name) != kHeldInputs.end();
}

}  // namespace tovix::engine
