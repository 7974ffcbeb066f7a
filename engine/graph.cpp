#include "engine/graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/input_names.h"
#include "engine/saturating.h"

namespace tovix::engine {

namespace {

// Each threshold value C changes every comparison of node time with C exactly
// at ceil(C) or floor(C) + 1 milliseconds.
void add_node_time_offsets(const Edge& edge, std::vector<std::uint64_t>& offsets) {
  for (const auto& group : edge.groups) {
    for (const auto& condition : group) {
      if (condition.input != kNodeTime) continue;
      const double value = condition.value.numeric();
      for (const double offset : {std::ceil(value), std::floor(value) + 1.0}) {
        if (!(offset >= 0.0)) continue;
        offsets.push_back(offset >= 18446744073709551616.0 ? kNever : static_cast<std::uint64_t>(offset));
      }
    }
  }
}

}  // namespace

std::optional<CompareOp> parse_compare_op(std::string_view text) {
  if (text == "==") return CompareOp::Eq;
  if (text == "!=") return CompareOp::Ne;
  if (text == ">") return CompareOp::Gt;
  if (text == "<") return CompareOp::Lt;
  if (text == ">=") return CompareOp::Ge;
  if (text == "<=") return CompareOp::Le;
  return std::nullopt;
}

std::int64_t total_order_key(double value) {
  const auto bits = std::bit_cast<std::int64_t>(value);
  return bits < 0 ? bits ^ std::numeric_limits<std::int64_t>::max() : bits;
}

std::uint64_t clip_length_ms(double duration_seconds, double rate) {
  const double ms = duration_seconds / rate * 1000.0;
  if (!(ms >= 0.0)) return 0;
  constexpr double kTooLarge = 18446744073709551616.0;  // 2^64
  if (ms >= kTooLarge) return kNever;
  double whole = std::floor(ms);
  const double fraction = ms - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return whole >= kTooLarge ? kNever : static_cast<std::uint64_t>(whole);
}

void Graph::derive_views() {
  at.assign(nodes.size(), NodeEdges{});
  any_state.clear();
  std::vector<EdgeIndex> any_state_edges;
  for (EdgeIndex i = 0; i < edges.size(); ++i) {
    const Edge& edge = edges[i];
    if (!edge.source) {
      if (!edge.groups.empty()) any_state.push_back(i);
      any_state_edges.push_back(i);
      continue;
    }
    NodeEdges& from = at[*edge.source];
    if (edge.is_loop) {
      if (edge.has_clip) from.loops.push_back(i);
    } else {
      from.moves.push_back(i);
      if (edge.has_clip) from.routes.push_back(i);
    }
    add_node_time_offsets(edge, from.node_time_offsets);
  }
  const auto priority_order = [this](EdgeIndex a, EdgeIndex b) { return by_priority(a, b); };
  std::sort(any_state.begin(), any_state.end(), priority_order);

  for (NodeEdges& node : at) {
    for (const EdgeIndex i : any_state_edges) add_node_time_offsets(edges[i], node.node_time_offsets);
    std::sort(node.node_time_offsets.begin(), node.node_time_offsets.end());
    node.node_time_offsets.erase(std::unique(node.node_time_offsets.begin(), node.node_time_offsets.end()),
                                 node.node_time_offsets.end());

    node.routes_by_priority = node.routes;
    std::sort(node.routes_by_priority.begin(), node.routes_by_priority.end(), priority_order);

    const auto unconditional = std::find_if(node.loops.begin(), node.loops.end(),
                                            [this](EdgeIndex i) { return edges[i].groups.empty(); });
    if (unconditional != node.loops.end()) {
      node.main_clip = *unconditional;
    } else if (!node.loops.empty()) {
      node.main_clip = node.loops.front();
    }
    for (const EdgeIndex i : node.loops) {
      if (i != node.main_clip && edges[i].groups.empty()) node.variations.push_back(i);
    }
  }
}

std::optional<NodeIndex> Graph::find_node(std::string_view id) const {
  const auto found = node_index.find(id);
  if (found == node_index.end()) return std::nullopt;
  return found->second;
}

std::optional<EdgeIndex> Graph::find_edge(std::string_view id) const {
  const auto found = edge_index.find(id);
  if (found == edge_index.end()) return std::nullopt;
  return found->second;
}

const DeclaredInput* Graph::input(std::string_view name) const {
  const auto found = inputs.find(name);
  return found == inputs.end() ? nullptr : &found->second;
}

bool Graph::by_priority(EdgeIndex a, EdgeIndex b) const {
  const auto pa = total_order_key(edges[a].priority);
  const auto pb = total_order_key(edges[b].priority);
  if (pa != pb) return pa > pb;
  return a < b;
}

bool Graph::best(EdgeIndex a, EdgeIndex b) const {
  const auto pa = total_order_key(edges[a].priority);
  const auto pb = total_order_key(edges[b].priority);
  if (pa != pb) return pa > pb;
  if (clip_ms[a] != clip_ms[b]) return clip_ms[a] < clip_ms[b];
  return edges[a].id < edges[b].id;
}

}  // namespace tovix::engine
