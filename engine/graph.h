#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_map.h"
#include "engine/value.h"

namespace tovix::engine {

using NodeIndex = std::size_t;
using EdgeIndex = std::size_t;

enum class CompareOp { Eq, Ne, Gt, Lt, Ge, Le };

// The operator of a condition from its wire form ("==", "!=", ">", "<", ">=",
// "<="), compared byte for byte.
std::optional<CompareOp> parse_compare_op(std::string_view text);

struct Condition {
  std::string input;  // exactly as written; names are not resolved
  CompareOp op = CompareOp::Eq;
  RawValue value;
};

using ConditionGroup = std::vector<Condition>;

struct Edge {
  std::string id;
  std::optional<NodeIndex> source;  // absent for an any-state edge
  NodeIndex target = 0;
  bool is_loop = false;
  double duration = 0.0;  // seconds
  double speed = 1.0;
  std::optional<std::string> speed_input;
  double priority = 0.0;
  // The edge's conditions hold when every condition of one group holds; no
  // groups means no conditions.
  std::vector<ConditionGroup> groups;
  bool has_clip = false;
  std::optional<bool> sound;  // absent: no sound; true: the sound loops
};

struct DeclaredInput {
  std::string kind;  // the type word as written
  RawValue default_value;
};

// What the runtime looks up at a node; derived once from the edges.
struct NodeEdges {
  std::vector<EdgeIndex> moves;               // non-loop edges from the node, document order
  std::vector<EdgeIndex> loops;               // loop edges with a clip, document order
  std::vector<EdgeIndex> routes;              // moves with a clip: what a route may take
  std::vector<EdgeIndex> routes_by_priority;  // the same in priority order
  std::optional<EdgeIndex> main_clip;
  std::vector<EdgeIndex> variations;          // unconditional loops other than the main clip
  // Offsets after arrival at which a node-time condition can change its result,
  // ascending and without repeats.
  std::vector<std::uint64_t> node_time_offsets;
};

// A validated animation graph. Built once by loading and never changed.
struct Graph {
  NodeIndex initial_node = 0;
  std::vector<std::string> nodes;  // ids in document order, each once
  TextMap<NodeIndex> node_index;
  std::vector<Edge> edges;  // document order
  // Clip length of each edge in milliseconds at the edge's own speed.
  std::vector<std::uint64_t> clip_ms;
  TextMap<EdgeIndex> edge_index;
  TextMap<DeclaredInput> inputs;

  std::vector<NodeEdges> at;  // by node
  // Any-state edges that have conditions, in priority order; those without
  // conditions never take part in a decision.
  std::vector<EdgeIndex> any_state;

  // Fills `at` and `any_state` from the members above.
  void derive_views();

  std::optional<NodeIndex> find_node(std::string_view id) const;
  std::optional<EdgeIndex> find_edge(std::string_view id) const;
  const DeclaredInput* input(std::string_view name) const;

  // Priority order: priority descending (IEEE total order), then document order.
  bool by_priority(EdgeIndex a, EdgeIndex b) const;
  // The best of otherwise equal edges: priority descending, then the shorter
  // clip, then the smaller id.
  bool best(EdgeIndex a, EdgeIndex b) const;
};

// Orders doubles by IEEE total order when the keys are compared as integers.
std::int64_t total_order_key(double value);

// duration / rate × 1000, rounded half to even; 0 when negative, the largest
// value when too large.
std::uint64_t clip_length_ms(double duration_seconds, double rate);

}  // namespace tovix::engine
