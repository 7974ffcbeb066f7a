#include "engine/testing/graph_doc.h"

#include <stdexcept>

#include "engine/load.h"

namespace tovix::engine::testing {

GraphDoc::GraphDoc(const std::string& initial) {
  doc_ = Json{{"deliverySchemaVersion", 1},
              {"runtimeGraph",
               Json{{"runtimeGraphSchemaVersion", 1},
                    {"initialNode", initial},
                    {"nodes", Json::array()},
                    {"edges", Json::array()},
                    {"inputs", Json::array()}}}};
  node(initial);
}

GraphDoc& GraphDoc::node(const std::string& id) {
  for (const auto& node : graph()["nodes"]) {
    if (node["id"] == id) return *this;
  }
  graph()["nodes"].push_back(Json{{"id", id}});
  return *this;
}

GraphDoc& GraphDoc::edge(const std::string& id, const std::string& from, const std::string& to, bool is_loop,
                         double seconds) {
  if (from != "*") node(from);
  node(to);
  graph()["edges"].push_back(Json{{"id", id},
                                  {"source", from},
                                  {"target", to},
                                  {"isLoop", is_loop},
                                  {"duration", seconds},
                                  {"videos", Json{{"hevc", id + ".mov"}}}});
  return *this;
}

GraphDoc& GraphDoc::loop(const std::string& id, const std::string& pose, double seconds) {
  return edge(id, pose, pose, true, seconds);
}

GraphDoc& GraphDoc::move(const std::string& id, const std::string& from, const std::string& to, double seconds) {
  return edge(id, from, to, false, seconds);
}

GraphDoc& GraphDoc::any(const std::string& id, const std::string& to, double seconds) {
  return edge(id, "*", to, false, seconds);
}

GraphDoc& GraphDoc::input(const std::string& name, const std::string& type, Json default_value) {
  graph()["inputs"].push_back(Json{{"name", name}, {"type", type}, {"default", std::move(default_value)}});
  return *this;
}

GraphDoc::Json GraphDoc::condition(const std::string& input, const std::string& op, Json value) {
  return Json{{"input", input}, {"op", op}, {"value", std::move(value)}};
}

GraphDoc& GraphDoc::when(const std::string& input, const std::string& op, Json value) {
  last_edge()["conditions"].push_back(condition(input, op, std::move(value)));
  return *this;
}

GraphDoc& GraphDoc::group(const std::vector<Json>& conditions) {
  last_edge()["conditionGroups"].push_back(Json(conditions));
  return *this;
}

GraphDoc& GraphDoc::priority(double priority) { return set("priority", priority); }
GraphDoc& GraphDoc::speed(double speed) { return set("speed", speed); }
GraphDoc& GraphDoc::speed_input(const std::string& name) { return set("speedInput", name); }
GraphDoc& GraphDoc::sound(bool loops) { return set("sound", Json{{"url", "sound.m4a"}, {"loop", loops}}); }
GraphDoc& GraphDoc::no_clip() { return set("videos", Json::object()); }

GraphDoc& GraphDoc::set(const std::string& key, Json value) {
  last_edge()[key] = std::move(value);
  return *this;
}

GraphDoc::Json& GraphDoc::last_edge() { return graph()["edges"].back(); }

Engine GraphDoc::engine() const {
  auto loaded = load(text());
  if (const auto* refusal = std::get_if<Refusal>(&loaded)) {
    throw std::runtime_error("refused: " + refusal->code + ": " + refusal->detail);
  }
  return std::get<Engine>(std::move(loaded));
}

}  // namespace tovix::engine::testing
