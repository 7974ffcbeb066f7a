#pragma once

#include <cstdint>

namespace tovix::app::mac_key_code {

// Stored shortcuts name keys by these hardware-independent numbers (the key's
// position on a US keyboard); the ones the shell refers to by name.
inline constexpr std::int64_t h = 4;
inline constexpr std::int64_t p = 35;
inline constexpr std::int64_t return_ = 36;
inline constexpr std::int64_t l = 37;
inline constexpr std::int64_t j = 38;
inline constexpr std::int64_t k = 40;
inline constexpr std::int64_t semicolon = 41;
inline constexpr std::int64_t m = 46;
inline constexpr std::int64_t tab = 48;
inline constexpr std::int64_t escape = 53;
inline constexpr std::int64_t keypadEnter = 76;
inline constexpr std::int64_t leftArrow = 123;
inline constexpr std::int64_t rightArrow = 124;
inline constexpr std::int64_t downArrow = 125;
inline constexpr std::int64_t upArrow = 126;

}  // namespace tovix::app::mac_key_code
