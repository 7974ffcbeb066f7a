#pragma once

#include <cstdint>

#include "engine/graph.h"

namespace tovix::engine {

// What the engine believes is on screen.
struct Screen {
  enum class Role { PoseClip, MoveClip, Still };
  Role role = Role::Still;
  EdgeIndex edge = 0;  // clips only
  std::uint64_t start = 0;
  std::uint64_t length = 0;
  bool shown = false;

  bool is_clip() const { return role != Role::Still; }
};

// The next thing the engine must do by itself; kinds in tie-break order.
struct Due {
  enum class Kind { End, MissingEnd, ClipTimeout, Reconsider };
  std::uint64_t at = 0;
  Kind kind = Kind::End;
};

}  // namespace tovix::engine
