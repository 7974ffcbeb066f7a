#pragma once

#include <cstdint>

namespace tovix::platform::event_flags {

// The modifier bits of a stored shortcut. Settings keep the desktop's
// historical values, so these numbers are part of the file format.
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
// The only bits ever compared; every other bit of a mask is ignored.
inline constexpr std::uint64_t modifiers = shift | control | option | command;

// Whether `flags` hold every bit of `mask`.
inline constexpr bool holdsAll(std::uint64_t flags, std::uint64_t mask) { return (flags & mask) == mask; }

}  // namespace tovix::platform::event_flags
