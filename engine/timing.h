#pragma once

#include <cstdint>

namespace tovix::engine {

inline constexpr std::uint64_t kStillMinimumMs = 1000;
inline constexpr std::uint64_t kMissingEndGraceMs = 1000;
inline constexpr std::uint64_t kClipTimeoutMs = 10000;
// More than kBurstLimit arrivals within one window means the graph cycles
// through poses without showing clips.
inline constexpr std::uint64_t kBurstWindowMs = 1000;
inline constexpr std::uint32_t kBurstLimit = 32;

}  // namespace tovix::engine
