#pragma once

#include <cstdint>

#include "platform/enum_names.h"

namespace tovix::apps {

// How a surface competes with the surfaces that overlap it. Declared in rank
// order: each mode ranks above the ones before it.
enum class TovixAppSurfaceAttentionMode : std::uint8_t { coexist, background, exclusive, interrupt };

inline constexpr auto kTovixAppSurfaceAttentionModeNames = platform::enumNames<TovixAppSurfaceAttentionMode>({
    {TovixAppSurfaceAttentionMode::coexist, "coexist"},
    {TovixAppSurfaceAttentionMode::background, "background"},
    {TovixAppSurfaceAttentionMode::exclusive, "exclusive"},
    {TovixAppSurfaceAttentionMode::interrupt, "interrupt"},
});

// coexist 0, background 1, exclusive 2, interrupt 3.
constexpr int attentionModeRank(TovixAppSurfaceAttentionMode mode) { return static_cast<int>(mode); }

// The attention a surface asks for: its mode, then its rank among surfaces of
// the same mode, 0 to 100, higher first.
struct TovixSurfaceAttention {
  TovixAppSurfaceAttentionMode mode = TovixAppSurfaceAttentionMode::coexist;
  double priority = 0;

  friend bool operator==(const TovixSurfaceAttention&, const TovixSurfaceAttention&) = default;
};

}  // namespace tovix::apps
