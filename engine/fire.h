#pragma once

#include <optional>
#include <string>

#include "engine/graph.h"

namespace tovix::engine {

// Why a fire is held: it is spent when a clip ends at `target` (on arrival) or
// when the loop clip `loop_clip` ends.
struct Claim {
  std::optional<EdgeIndex> loop_clip;  // absent: spent on arrival
  NodeIndex target = 0;
  bool routed = false;  // made for a plan that reaches its target through other poses
};

// A pending fire: reads as true until it is spent.
struct Fire {
  std::string name;  // resolved
  bool instant = false;
  std::optional<Claim> claim;
};

}  // namespace tovix::engine
