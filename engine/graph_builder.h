#pragma once

#include <variant>

#include "engine/graph.h"
#include "engine/refusal.h"
#include "engine/wire_delivery.h"

namespace tovix::engine {

// Checks a graph as read from the document and builds the runtime's Graph,
// or refuses it at the first failed check.
std::variant<Graph, Refusal> build_graph(WireGraph wire);

}  // namespace tovix::engine
