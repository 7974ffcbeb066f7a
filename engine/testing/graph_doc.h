#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"

namespace tovix::engine::testing {

// Builds delivery documents for tests. Edges name their nodes into the graph
// and have a clip; the modifiers change the edge added last:
//
//   GraphDoc doc("idle");
//   doc.loop("idle_loop", "idle", 2.0);
//   doc.move("go", "idle", "walk").when("x", ">", 0).priority(2);
class GraphDoc {
 public:
  using Json = nlohmann::ordered_json;

  explicit GraphDoc(const std::string& initial = "idle");

  GraphDoc& node(const std::string& id);
  GraphDoc& loop(const std::string& id, const std::string& pose, double seconds = 1.0);
  GraphDoc& move(const std::string& id, const std::string& from, const std::string& to, double seconds = 1.0);
  GraphDoc& any(const std::string& id, const std::string& to, double seconds = 1.0);
  GraphDoc& input(const std::string& name, const std::string& type, Json default_value);

  GraphDoc& when(const std::string& input, const std::string& op, Json value);
  GraphDoc& group(const std::vector<Json>& conditions);
  GraphDoc& priority(double priority);
  GraphDoc& speed(double speed);
  GraphDoc& speed_input(const std::string& name);
  GraphDoc& sound(bool loops);
  GraphDoc& no_clip();
  GraphDoc& set(const std::string& key, Json value);

  // A condition for group().
  static Json condition(const std::string& input, const std::string& op, Json value);

  Json& json() { return doc_; }
  Json& graph() { return doc_["runtimeGraph"]; }
  std::string text() const { return doc_.dump(); }
  // Loads the document; throws when it is refused.
  Engine engine() const;

 private:
  GraphDoc& edge(const std::string& id, const std::string& from, const std::string& to, bool is_loop, double seconds);
  Json& last_edge();

  Json doc_;
};

}  // namespace tovix::engine::testing
