#pragma once

#include <cstdint>
#include <limits>

namespace tovix::engine {

inline constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Engine times never wrap: sums stop at the largest value.
constexpr std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > kNever - b ? kNever : a + b;
}

template <class Unsigned>
constexpr Unsigned saturating_increment(Unsigned value) {
  return value == std::numeric_limits<Unsigned>::max() ? value : value + 1;
}

}  // namespace tovix::engine
