#pragma once

#include <optional>

#include "engine/graph.h"

namespace tovix::engine {

// A decided move.
struct Plan {
  EdgeIndex edge = 0;       // the decided edge
  EdgeIndex first_hop = 0;  // whose clip plays first: the edge, or a route's first step
  bool routed = false;
  bool instant = false;
};

// What made the engine reconsider.
struct Cause {
  enum class Kind { Release, Input, Enter, ClipEnd };
  Kind kind = Kind::Input;
  // Release only: the decided edge of the plan that was waiting, if any.
  std::optional<EdgeIndex> released;

  static Cause input() { return Cause{Kind::Input, std::nullopt}; }
  static Cause enter() { return Cause{Kind::Enter, std::nullopt}; }
  static Cause clip_end() { return Cause{Kind::ClipEnd, std::nullopt}; }
  static Cause release(std::optional<EdgeIndex> waiting) { return Cause{Kind::Release, waiting}; }
};

}  // namespace tovix::engine
