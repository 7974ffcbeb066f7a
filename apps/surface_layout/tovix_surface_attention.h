#pragma once

#include <cstdint>

namespace tovix::apps {

// How a surface competes with the surfaces that overlap it. Declared in rank
// order: each mode ranks above the ones before it.
enum class TovixAppSurfaceAttentionMode : std::uint8_t { coexist, background, exclusive, interrupt };

// The attention a surface asks for: its mode, then its rank among surfaces of
// the same mode, 0 to 100, higher first.
struct TovixSurfaceAttention {
  TovixAppSurfaceAttentionMode mode = TovixAppSurfaceAttentionMode::coexist;
  double priority = 0;

  friend bool operator==(const TovixSurfaceAttention&, const TovixSurfaceAttention&) = default;
};

}  // namespace tovix::apps
