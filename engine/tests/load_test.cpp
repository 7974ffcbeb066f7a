#include "engine/load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/testing/graph_doc.h"

namespace tovix::engine {
namespace {

using testing::GraphDoc;
using Json = GraphDoc::Json;

// A small valid document: a pose with its loop and a move to a second pose.
GraphDoc base() {
  GraphDoc doc("idle");
  doc.loop("idle_loop", "idle").move("go", "idle", "walk");
  doc.input("x", "number", 0);
  return doc;
}

Refusal refusal_of(const std::string& text) {
  auto loaded = load_graph(text);
  if (auto* refusal = std::get_if<Refusal>(&loaded)) return *refusal;
  return Refusal{"loaded", ""};
}

Graph loaded(const std::string& text) {
  auto graph = load_graph(text);
  if (auto* refusal = std::get_if<Refusal>(&graph)) {
    ADD_FAILURE() << refusal->code << ": " << refusal->detail;
    return Graph{};
  }
  return std::get<Graph>(std::move(graph));
}

// The detail of an "unreadable" refusal without its position.
std::string reader_message(const Refusal& refusal) {
  const auto at = refusal.detail.rfind(" at line ");
  return refusal.code + ": " + refusal.detail.substr(0, at);
}

struct MutationCase {
  std::string name;
  std::function<void(Json&)> change;  // applied to the base document
  std::string code;
  std::string detail;
};

Json& graph_of(Json& doc) { return doc["runtimeGraph"]; }
Json& edge_of(Json& doc, std::size_t index = 1) { return doc["runtimeGraph"]["edges"][index]; }

TEST(GraphLoading, VersionsAndFeaturesAreCheckedFirstInOrder) {
  const MutationCase cases[] = {
      {"no delivery version", [](Json& d) { d.erase("deliverySchemaVersion"); }, "unsupported_delivery",
       "deliverySchemaVersion must be 1"},
      {"delivery version as text", [](Json& d) { d["deliverySchemaVersion"] = "1"; }, "unsupported_delivery",
       "deliverySchemaVersion must be 1"},
      {"delivery version 2", [](Json& d) { d["deliverySchemaVersion"] = 2; }, "unsupported_delivery",
       "deliverySchemaVersion must be 1"},
      {"delivery version 1.0", [](Json& d) { d["deliverySchemaVersion"] = 1.0; }, "loaded", ""},
      {"contract 2", [](Json& d) { d["playerContract"] = 2; }, "unsupported_contract", "playerContract 2"},
      {"contract 2.5", [](Json& d) { d["playerContract"] = 2.5; }, "unsupported_contract", "playerContract 2.5"},
      {"contract 0.1", [](Json& d) { d["playerContract"] = 0.1; }, "unsupported_contract", "playerContract 0.1"},
      {"contract 1e21", [](Json& d) { d["playerContract"] = 1e21; }, "unsupported_contract",
       "playerContract 1000000000000000000000"},
      {"contract as text is ignored", [](Json& d) { d["playerContract"] = "2"; }, "loaded", ""},
      {"contract 1", [](Json& d) { d["playerContract"] = 1; }, "loaded", ""},
      {"contract checked before features",
       [](Json& d) {
         d["playerContract"] = 3;
         d["requires"] = Json::array({"x"});
       },
       "unsupported_contract", "playerContract 3"},
      {"both features", [](Json& d) { d["requires"] = Json::array({"any-state", "condition-groups"}); }, "loaded",
       ""},
      {"requires null", [](Json& d) { d["requires"] = nullptr; }, "loaded", ""},
      {"requires empty", [](Json& d) { d["requires"] = Json::array(); }, "loaded", ""},
      {"requires a bare string", [](Json& d) { d["requires"] = "any-state"; }, "missing_feature",
       "requires lists something that is not a name"},
      {"requires an object", [](Json& d) { d["requires"] = Json::object(); }, "missing_feature",
       "requires lists something that is not a name"},
      {"stops at the first bad entry", [](Json& d) { d["requires"] = Json::array({"any-state", 3, "x"}); },
       "missing_feature", "requires lists something that is not a name"},
      {"unsupported feature", [](Json& d) { d["requires"] = Json::array({"any-state", "Any-State"}); },
       "missing_feature", "Any-State"},
      {"features before the graph version",
       [](Json& d) {
         d["requires"] = Json::array({"x"});
         d.erase("runtimeGraph");
       },
       "missing_feature", "x"},
      {"no graph", [](Json& d) { d.erase("runtimeGraph"); }, "unsupported_graph",
       "runtimeGraphSchemaVersion must be 1"},
      {"graph is a list", [](Json& d) { d["runtimeGraph"] = Json::array(); }, "unsupported_graph",
       "runtimeGraphSchemaVersion must be 1"},
      {"graph version as text", [](Json& d) { graph_of(d)["runtimeGraphSchemaVersion"] = "1"; },
       "unsupported_graph", "runtimeGraphSchemaVersion must be 1"},
      {"graph version 2 hides graph faults",
       [](Json& d) {
         graph_of(d)["runtimeGraphSchemaVersion"] = 2;
         graph_of(d).erase("nodes");
       },
       "unsupported_graph", "runtimeGraphSchemaVersion must be 1"},
  };
  for (const auto& c : cases) {
    auto doc = base();
    c.change(doc.json());
    EXPECT_EQ(refusal_of(doc.text()), (Refusal{c.code, c.detail})) << c.name;
  }
}

TEST(GraphLoading, UnreadableDocumentsCarryTheReadersMessage) {
  const MutationCase cases[] = {
      {"inputs null", [](Json& d) { graph_of(d)["inputs"] = nullptr; }, "unreadable",
       "invalid type: null, expected a sequence"},
      {"videos null", [](Json& d) { edge_of(d)["videos"] = nullptr; }, "unreadable",
       "invalid type: null, expected struct WireVideos"},
      {"speed as text", [](Json& d) { edge_of(d)["speed"] = "2"; }, "unreadable",
       "invalid type: string \"2\", expected a 64-bit float"},
      {"isLoop 0", [](Json& d) { edge_of(d)["isLoop"] = 0; }, "unreadable",
       "invalid type: integer `0`, expected a boolean"},
      {"bare node", [](Json& d) { graph_of(d)["nodes"][0] = "idle"; }, "unreadable",
       "invalid type: string \"idle\", expected struct WireNode"},
      {"default null", [](Json& d) { graph_of(d)["inputs"][0]["default"] = nullptr; }, "unreadable",
       "invalid type: null, expected a boolean or a number"},
      {"default as text", [](Json& d) { graph_of(d)["inputs"][0]["default"] = "0"; }, "unreadable",
       "invalid type: string \"0\", expected a boolean or a number"},
      {"no initial node", [](Json& d) { graph_of(d).erase("initialNode"); }, "unreadable",
       "missing field `initialNode`"},
      {"first missing field in table order",
       [](Json& d) {
         edge_of(d).erase("target");
         edge_of(d).erase("source");
       },
       "unreadable", "missing field `source`"},
      {"variants as text", [](Json& d) { edge_of(d)["videos"]["variants"] = "256"; }, "unreadable",
       "invalid type: string \"256\", expected a map of sizes"},
      {"sound as list", [](Json& d) { edge_of(d)["sound"] = Json::array(); }, "unreadable",
       "invalid type: sequence, expected struct WireSound"},
      {"conditions as object", [](Json& d) { edge_of(d)["conditions"] = Json::object(); }, "unreadable",
       "invalid type: map, expected a sequence"},
      {"condition without input", [](Json& d) { edge_of(d)["conditions"] = Json::array({Json{{"op", "=="}}}); },
       "unreadable", "missing field `input`"},
      {"inputs given but a string", [](Json& d) { graph_of(d)["inputs"] = "x"; }, "unreadable",
       "invalid type: string \"x\", expected a sequence"},
  };
  for (const auto& c : cases) {
    auto doc = base();
    c.change(doc.json());
    EXPECT_EQ(reader_message(refusal_of(doc.text())), c.code + ": " + c.detail) << c.name;
  }
  std::string huge = base().text();
  huge.replace(huge.find("\"duration\":1.0"), 14, "\"duration\":1e999");
  EXPECT_EQ(reader_message(refusal_of(huge)), "unreadable: number out of range");
}

TEST(GraphLoading, UnreadableTextOutsideWhatTheRecordsDescribe) {
  const std::string graph = base().json()["runtimeGraph"].dump();
  struct Case {
    std::string text;
    std::string detail;
  } cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {" \n\t", "EOF while parsing a value at line 2 column 1"},
      {"[]", "invalid type: sequence, expected struct WireVersions at line 1 column 1"},
      {"{\"deliverySchemaVersion\": 1, \"deliverySchemaVersion\": 1}",
       "duplicate field `deliverySchemaVersion` at line 1 column 53"},
      {"{\"deliverySchemaVersion\": 1, \"runtimeGraph\": " + graph + "} x",
       "trailing characters at line 1 column " + std::to_string(48 + graph.size())},
      // The first pass reads the whole text, so a fault deep in an edge is
      // found before the delivery version is looked at.
      {"{\"deliverySchemaVersion\": 2, \"runtimeGraph\": {\"edges\": [{\"id\": \"e\",, }]}}",
       "key must be a string at line 1 column 68"},
      {"{\"deliverySchemaVersion\": 1, \"extra\": {\"a\": [1, 2,]}, \"runtimeGraph\": " + graph + "}",
       "trailing comma at line 1 column 51"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal_of(c.text), (Refusal{"unreadable", c.detail})) << c.text;
}

TEST(GraphLoading, DuplicateKeysAndSkippedValues) {
  const std::string graph = base().json()["runtimeGraph"].dump();
  const std::string head = "{\"deliverySchemaVersion\": 1, \"runtimeGraph\": ";
  std::string deep(100'000, '[');
  deep += std::string(100'000, ']');

  EXPECT_EQ(refusal_of(head + graph + ", \"extra\": {\"deep\": " + deep + ", \"more\": [null, {}]}}").code, "loaded");
  EXPECT_EQ(refusal_of(head + graph + ", \"runtimeGraph\": {}}"),
            (Refusal{"unreadable", "duplicate field `runtimeGraph` at line 1 column " +
                                       std::to_string(head.size() + graph.size() + 17)}));

  std::string doubled_id = head + graph + "}";
  doubled_id.replace(doubled_id.find("\"id\":\"go\""), 9, "\"id\":\"go\",\"id\":\"go\"");
  EXPECT_EQ(reader_message(refusal_of(doubled_id)), "unreadable: duplicate field `id`");

  // Within the graph object the first reading lets a repeated version replace
  // the earlier one; the second reading skips the version.
  const auto versions = [&](const std::string& replacement) {
    std::string text = head + graph + "}";
    text.replace(text.find("\"runtimeGraphSchemaVersion\":1"), 29, replacement);
    return refusal_of(text);
  };
  EXPECT_EQ(versions("\"runtimeGraphSchemaVersion\":2,\"runtimeGraphSchemaVersion\":1").code, "loaded");
  EXPECT_EQ(versions("\"runtimeGraphSchemaVersion\":1,\"runtimeGraphSchemaVersion\":2"),
            (Refusal{"unsupported_graph", "runtimeGraphSchemaVersion must be 1"}));
}

TEST(GraphLoading, GraphChecksRefuseWithTheirCodes) {
  const auto condition = [](Json c) {
    return [c](Json& d) { edge_of(d)["conditions"] = Json::array({c}); };
  };
  const MutationCase cases[] = {
      {"repeated node reported before a bad initial node",
       [](Json& d) {
         graph_of(d)["nodes"].push_back(Json{{"id", "walk"}});
         graph_of(d)["initialNode"] = "nowhere";
       },
       "invalid_graph", "duplicate node walk"},
      {"initial node missing", [](Json& d) { graph_of(d)["initialNode"] = "nowhere"; }, "invalid_graph",
       "initialNode is not a node"},
      {"repeated edge", [](Json& d) { graph_of(d)["edges"].push_back(edge_of(d)); }, "invalid_graph",
       "duplicate edge go"},
      {"missing target", [](Json& d) { edge_of(d)["target"] = "nowhere"; }, "invalid_graph",
       "edge go names a missing node"},
      {"missing source", [](Json& d) { edge_of(d)["source"] = "nowhere"; }, "invalid_graph",
       "edge go names a missing node"},
      {"any-state loop",
       [](Json& d) {
         edge_of(d)["source"] = "*";
         edge_of(d)["isLoop"] = true;
       },
       "invalid_graph", "edge go isLoop disagrees"},
      {"self edge not a loop", [](Json& d) { edge_of(d, 0)["isLoop"] = false; }, "invalid_graph",
       "edge idle_loop isLoop disagrees"},
      {"move marked as loop", [](Json& d) { edge_of(d)["isLoop"] = true; }, "invalid_graph",
       "edge go isLoop disagrees"},
      {"negative duration", [](Json& d) { edge_of(d)["duration"] = -0.001; }, "invalid_graph", "edge go numbers"},
      {"zero speed", [](Json& d) { edge_of(d)["speed"] = 0; }, "invalid_graph", "edge go numbers"},
      {"negative speed", [](Json& d) { edge_of(d)["speed"] = -1; }, "invalid_graph", "edge go numbers"},
      {"negative priority", [](Json& d) { edge_of(d)["priority"] = -5; }, "loaded", ""},
      {"undeclared speed input", [](Json& d) { edge_of(d)["speedInput"] = "y"; }, "invalid_graph",
       "edge go speedInput"},
      {"speed input of kind Number",
       [](Json& d) {
         graph_of(d)["inputs"].push_back(Json{{"name", "s"}, {"type", "Number"}, {"default", 1}});
         edge_of(d)["speedInput"] = "s";
       },
       "invalid_graph", "edge go speedInput"},
      {"operator key", condition(Json{{"input", "x"}, {"operator", "=="}}), "unknown_condition_key",
       "edge go: operator, not op"},
      {"null operator key", condition(Json{{"input", "x"}, {"operator", nullptr}}), "loaded", ""},
      {"single equals", condition(Json{{"input", "x"}, {"op", "="}}), "unknown_operator", "edge go: ="},
      {"spaced operator", condition(Json{{"input", "x"}, {"op", " == "}}), "unknown_operator", "edge go:  == "},
      {"numeric op", condition(Json{{"input", "x"}, {"op", 1}}), "unknown_operator", "edge go: op is not a string"},
      {"null op", condition(Json{{"input", "x"}, {"op", nullptr}}), "unknown_operator",
       "edge go: op is not a string"},
      {"value as text", condition(Json{{"input", "x"}, {"op", ">"}, {"value", "3"}}), "invalid_graph",
       "edge go: a condition value is not a boolean or a number"},
      {"value null", condition(Json{{"input", "x"}, {"value", nullptr}}), "invalid_graph",
       "edge go: a condition value is not a boolean or a number"},
      {"undeclared condition input", condition(Json{{"input", "nobody"}}), "loaded", ""},
      {"ignored conditions are not checked",
       [](Json& d) {
         edge_of(d)["conditions"] = Json::array({Json{{"input", "x"}, {"op", "="}}});
         edge_of(d)["conditionGroups"] = Json::array({Json::array({Json{{"input", "x"}}})});
       },
       "loaded", ""},
      {"checks run edge by edge",
       [](Json& d) {
         edge_of(d, 0)["conditions"] = Json::array({Json{{"input", "x"}, {"op", "=<"}}});
         edge_of(d)["target"] = "nowhere";
       },
       "unknown_operator", "edge idle_loop: =<"},
  };
  for (const auto& c : cases) {
    auto doc = base();
    c.change(doc.json());
    EXPECT_EQ(refusal_of(doc.text()), (Refusal{c.code, c.detail})) << c.name;
  }
}

TEST(GraphLoading, ClipLengthsRoundHalfToEvenAndSaturate) {
  struct Case {
    double duration;
    double speed;
    std::uint64_t ms;
  } cases[] = {{1.0005, 1, 1000},   {1.0015, 1, 1002}, {2, 4, 500},        {0, 1, 0},
               {-0.0, 1, 0},        {2.5, 2, 1250},    {1e300, 1e-300, 18446744073709551615ULL},
               {1.8446744073709552e16, 1, 18446744073709551615ULL},        {0.0004, 1, 0}};
  for (const auto& c : cases) {
    auto doc = base();
    doc.json()["runtimeGraph"]["edges"][1]["duration"] = c.duration;
    doc.json()["runtimeGraph"]["edges"][1]["speed"] = c.speed;
    EXPECT_EQ(loaded(doc.text()).clip_ms[1], c.ms) << c.duration << " / " << c.speed;
  }
}

TEST(GraphLoading, KeepsWhatTheRuntimeNeeds) {
  auto doc = base();
  auto& edges = doc.graph()["edges"];
  edges[1]["speed"] = nullptr;
  edges[1]["priority"] = -0.0;
  doc.move("groups", "walk", "idle").set("conditions", Json::array({GraphDoc::condition("x", ">", 1)}));
  doc.set("conditionGroups", Json::array({Json::array(), Json::array({GraphDoc::condition("x", "<=", false)}),
                                          Json::array({Json{{"input", "y"}}})}));
  doc.move("only_empty_groups", "walk", "idle").when("x", "==", 1).set("conditionGroups", Json::array({Json::array()}));
  doc.move("empty_groups_list", "walk", "idle").when("x", "!=", 2).set("conditionGroups", Json::array());
  doc.any("star", "walk").set("priority", 3);
  doc.input("x", "trigger", true);  // a later declaration replaces the earlier one

  const Graph graph = loaded(doc.text());
  const Edge& go = graph.edges[1];
  EXPECT_EQ(go.speed, 1.0);
  EXPECT_EQ(go.priority, 0.0);
  EXPECT_FALSE(std::signbit(go.priority));
  EXPECT_TRUE(go.groups.empty());

  const Edge& groups = graph.edges[*graph.find_edge("groups")];
  ASSERT_EQ(groups.groups.size(), 2u);
  EXPECT_EQ(groups.groups[0][0].op, CompareOp::Le);
  EXPECT_EQ(groups.groups[0][0].value, RawValue::boolean(false));
  EXPECT_EQ(groups.groups[1][0].input, "y");
  EXPECT_EQ(groups.groups[1][0].op, CompareOp::Eq);
  EXPECT_EQ(groups.groups[1][0].value, RawValue::boolean(true));
  EXPECT_TRUE(graph.edges[*graph.find_edge("only_empty_groups")].groups.empty());
  const Edge& fallback = graph.edges[*graph.find_edge("empty_groups_list")];
  ASSERT_EQ(fallback.groups.size(), 1u);
  EXPECT_EQ(fallback.groups[0][0].op, CompareOp::Ne);

  const Edge& star = graph.edges[*graph.find_edge("star")];
  EXPECT_FALSE(star.source);
  EXPECT_FALSE(star.is_loop);
  EXPECT_TRUE(graph.edges[0].is_loop);
  EXPECT_EQ(graph.nodes, (std::vector<std::string>{"idle", "walk"}));

  ASSERT_NE(graph.input("x"), nullptr);
  EXPECT_EQ(graph.input("x")->kind, "trigger");
  EXPECT_EQ(graph.input("x")->default_value, RawValue::boolean(true));
}

TEST(GraphLoading, ClipsAndSoundsAreReducedToFlags) {
  const struct Case {
    Json videos;
    bool has_clip;
  } video_cases[] = {
      {Json::object(), false},
      {Json{{"hevc", nullptr}}, false},
      {Json{{"av1", "a.mp4"}}, true},
      {Json{{"variants", Json{{"256", Json{{"hevc", "a"}}}}}}, true},
      {Json{{"variants", Json{{"256", Json::object()}}}}, false},
      {Json{{"variants", nullptr}, {"webm", nullptr}, {"extra", Json::array({1})}}, false},
  };
  for (const auto& c : video_cases) {
    auto doc = base();
    doc.graph()["edges"][1]["videos"] = c.videos;
    EXPECT_EQ(loaded(doc.text()).edges[1].has_clip, c.has_clip) << c.videos.dump();
  }
  auto no_videos = base();
  no_videos.graph()["edges"][1].erase("videos");
  EXPECT_FALSE(loaded(no_videos.text()).edges[1].has_clip);

  const struct SoundCase {
    Json sound;
    std::optional<bool> loops;
  } sound_cases[] = {
      {nullptr, std::nullopt},
      {Json{{"loop", true}}, std::nullopt},
      {Json{{"url", nullptr}, {"loop", true}}, std::nullopt},
      {Json{{"url", "s.m4a"}}, false},
      {Json{{"url", "s.m4a"}, {"loop", nullptr}}, false},
      {Json{{"url", "s.m4a"}, {"loop", true}}, true},
  };
  for (const auto& c : sound_cases) {
    auto doc = base();
    doc.graph()["edges"][1]["sound"] = c.sound;
    EXPECT_EQ(loaded(doc.text()).edges[1].sound, c.loops) << c.sound.dump();
  }
}

TEST(GraphLoading, SpeedInputNeedsSomeNumberDeclaration) {
  auto doc = base();
  doc.input("s", "number", 1).input("s", "trigger", false);
  doc.graph()["edges"][1]["speedInput"] = "s";
  EXPECT_EQ(*loaded(doc.text()).edges[1].speed_input, "s");
}

}  // namespace
}  // namespace tovix::engine
