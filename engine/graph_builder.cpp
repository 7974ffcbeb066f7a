#include "engine/graph_builder.h"

#include <cmath>

namespace tovix::engine {

namespace {

Refusal invalid(std::string detail) { return Refusal{"invalid_graph", std::move(detail)}; }

// Converts one edge; the checks run in a fixed order and the first failure is
// the refusal.
std::variant<Edge, Refusal> build_edge(WireEdge& wire, const Graph& graph, const TextSet& number_inputs) {
  const std::string& id = wire.id;
  if (graph.edge_index.contains(id)) return invalid("duplicate edge " + id);

  Edge edge;
  edge.id = id;
  const auto target = graph.find_node(wire.target);
  if (!target) return invalid("edge " + id + " names a missing node");
  edge.target = *target;
  if (wire.source == "*") {
    if (wire.isLoop) return invalid("edge " + id + " isLoop disagrees");
  } else {
    edge.source = graph.find_node(wire.source);
    if (!edge.source) return invalid("edge " + id + " names a missing node");
    if (wire.isLoop != (wire.source == wire.target)) return invalid("edge " + id + " isLoop disagrees");
  }
  edge.is_loop = wire.isLoop;

  edge.duration = wire.duration;
  edge.speed = wire.speed.value_or(1.0);
  edge.priority = wire.priority.value_or(0.0);
  if (!std::isfinite(edge.duration) || edge.duration < 0.0 || !std::isfinite(edge.speed) || !(edge.speed > 0.0) ||
      !std::isfinite(edge.priority)) {
    return invalid("edge " + id + " numbers");
  }
  if (edge.priority == 0.0) edge.priority = 0.0;  // no negative zero

  if (wire.speedInput) {
    if (!number_inputs.contains(*wire.speedInput)) return invalid("edge " + id + " speedInput");
    edge.speed_input = std::move(wire.speedInput);
  }

  std::vector<std::vector<WireCondition>> groups;
  if (wire.conditionGroups && !wire.conditionGroups->empty()) {
    for (auto& group : *wire.conditionGroups) {
      if (!group.empty()) groups.push_back(std::move(group));
    }
  } else if (wire.conditions && !wire.conditions->empty()) {
    groups.push_back(std::move(*wire.conditions));
  }
  for (auto& wire_group : groups) {
    ConditionGroup& group = edge.groups.emplace_back();
    for (auto& wire_condition : wire_group) {
      if (wire_condition.has_operator) return Refusal{"unknown_condition_key", "edge " + id + ": operator, not op"};
      CompareOp op = CompareOp::Eq;
      if (wire_condition.op) {
        if (wire_condition.op->kind != WireScalar::Kind::String) {
          return Refusal{"unknown_operator", "edge " + id + ": op is not a string"};
        }
        const auto parsed = parse_compare_op(wire_condition.op->text);
        if (!parsed) return Refusal{"unknown_operator", "edge " + id + ": " + wire_condition.op->text};
        op = *parsed;
      }
      RawValue value = RawValue::boolean(true);
      if (wire_condition.value) {
        const auto kind = wire_condition.value->kind;
        if (kind != WireScalar::Kind::Boolean && kind != WireScalar::Kind::Number) {
          return invalid("edge " + id + ": a condition value is not a boolean or a number");
        }
        value = wire_condition.value->value;
      }
      group.push_back(Condition{std::move(wire_condition.input), op, value});
    }
  }

  edge.has_clip = wire.names_video;
  edge.sound = wire.sound_loops;
  return edge;
}

}  // namespace

std::variant<Graph, Refusal> build_graph(WireGraph wire) {
  Graph graph;
  graph.nodes.reserve(wire.nodes.size());
  for (auto& id : wire.nodes) {
    if (graph.node_index.contains(id)) return invalid("duplicate node " + id);
    graph.node_index.emplace(id, graph.nodes.size());
    graph.nodes.push_back(std::move(id));
  }
  const auto initial = graph.find_node(wire.initialNode);
  if (!initial) return invalid("initialNode is not a node");
  graph.initial_node = *initial;

  TextSet number_inputs;
  for (const auto& input : wire.inputs) {
    if (input.type == "number") number_inputs.insert(input.name);
  }

  graph.edges.reserve(wire.edges.size());
  for (auto& wire_edge : wire.edges) {
    auto edge = build_edge(wire_edge, graph, number_inputs);
    if (auto* refusal = std::get_if<Refusal>(&edge)) return std::move(*refusal);
    graph.edge_index.emplace(wire_edge.id, graph.edges.size());
    graph.edges.push_back(std::move(std::get<Edge>(edge)));
  }

  graph.clip_ms.reserve(graph.edges.size());
  for (const auto& edge : graph.edges) graph.clip_ms.push_back(clip_length_ms(edge.duration, edge.speed));

  for (auto& input : wire.inputs) {
    graph.inputs.insert_or_assign(std::move(input.name), DeclaredInput{std::move(input.type), input.default_value});
  }
  graph.derive_views();
  return graph;
}

}  // namespace tovix::engine
