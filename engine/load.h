#pragma once

#include <string_view>
#include <variant>

#include "engine/engine.h"
#include "engine/graph.h"
#include "engine/refusal.h"

namespace tovix::engine {

// Reads and validates the animation graph of a delivery document (UTF-8
// JSON), or refuses it with one of the codes "unreadable",
// "unsupported_delivery", "unsupported_contract", "missing_feature",
// "unsupported_graph", "invalid_graph", "unknown_condition_key" and
// "unknown_operator". Keeps nothing between calls.
std::variant<Graph, Refusal> load_graph(std::string_view text);

// A new engine around the document's graph, or the refusal.
std::variant<Engine, Refusal> load(std::string_view text);

}  // namespace tovix::engine
