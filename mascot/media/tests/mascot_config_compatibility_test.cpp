#include "mascot/media/mascot_config_compatibility.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "mascot/media/mascot_config_upgrader.h"

namespace tovix::mascot {
namespace {

TEST(MascotConfigUpgraderTest, InputNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"claudeCode::isWorking", "behavior::working"},
      {"claudeCode::hasPending", "behavior::attention"},
      {"claudeCode::", "claudeCode::"},
      {"claudeCode::isSleeping", "claudeCode::isSleeping"},
      {"ClaudeCode::isWorking", "ClaudeCode::isWorking"},
      {"behavior::working", "behavior::working"},
      {"loopCount", "node::loopCount"},
      {"nodeTime", "node::nodeTime"},
      {"agent::isCompacting", "behavior::waiting"},
      {"behavior::interact", "behavior::attention"},
      {"hitGround", "hitGround"},
  };
  for (const auto& [name, current] : cases) EXPECT_EQ(MascotConfigUpgrader::inputName(name), current) << name;
}

TovixAnimationEdge graphEdge(std::string id, std::string source, std::string target,
                        std::optional<std::vector<TovixAnimationCondition>> conditions = {},
                        std::optional<std::vector<std::vector<TovixAnimationCondition>>> groups = {}) {
  TovixAnimationEdge edge;
  edge.id = std::move(id);
  edge.source = std::move(source);
  edge.target = std::move(target);
  edge.conditions = std::move(conditions);
  edge.conditionGroups = std::move(groups);
  return edge;
}

TovixAnimationConfig graphConfig(std::vector<TovixAnimationEdge> edges,
                            std::optional<std::vector<TovixAnimationInput>> inputs = {}, std::string initial = "a") {
  TovixAnimationConfig config;
  config.initialNode = std::move(initial);
  config.nodes = {{"a", "A"}, {"b", "B"}};
  config.edges = std::move(edges);
  config.inputs = std::move(inputs);
  return config;
}

TEST(MascotConfigCompatibilityTest, Reports) {
  using Conditions = std::vector<TovixAnimationCondition>;
  struct Case {
    const char* name;
    TovixAnimationConfig config;
    int changed;
    std::vector<std::string> unsupported;
    std::vector<std::string> missing;
    const char* summary;
  };
  const std::vector<Case> cases = {
      {"compatible",
       graphConfig({graphEdge("e", "a", "b", Conditions{{"behavior::working"}})}),
       0,
       {},
       {},
       "Graph is compatible"},
      {"empty", graphConfig({}, std::vector<TovixAnimationInput>{}), 0, {}, {}, "Graph is compatible"},
      {"each occurrence counts",
       graphConfig({graphEdge("e", "a", "b", Conditions{{"agent::isWorking"}},
                              std::vector<Conditions>{{{"agent::isWorking"}}})},
                   std::vector<TovixAnimationInput>{{"agent::isWorking", "boolean"}}),
       3,
       {},
       {},
       "3 old inputs upgraded"},
      {"one old input",
       graphConfig({graphEdge("e", "a", "b", Conditions{{"loopCount"}})}),
       1,
       {},
       {},
       "1 old input upgraded"},
      {"unsupported once",
       graphConfig({graphEdge("e", "a", "b", Conditions{{"hitGround"}, {"hitGround"}})}),
       0,
       {"hitGround"},
       {},
       "1 unsupported legacy input"},
      {"missing initial node", graphConfig({}, {}, "ghost"), 0, {}, {"initialNode:ghost"}, "1 broken node reference"},
      {"any-state source is exempt, its target is not",
       graphConfig({graphEdge("any", "*", "a"), graphEdge("anyOut", "*", "*")}),
       0,
       {},
       {"edge:anyOut:target:*"},
       "1 broken node reference"},
      {"edge entries sort before the initial node",
       graphConfig({graphEdge("e", "x", "y")}, {}, "ghost"),
       0,
       {},
       {"edge:e:source:x", "edge:e:target:y", "initialNode:ghost"},
       "3 broken node references"},
      {"all three parts",
       graphConfig(
           {graphEdge("e", "a", "Z", Conditions{{"loopCount"}, {"nodeTime"}, {"clicked"}}), graphEdge("f", "y", "b")}),
       2,
       {"clicked"},
       {"edge:e:target:Z", "edge:f:source:y"},
       "2 old inputs upgraded, 1 unsupported legacy input, 2 broken node references"},
  };
  for (const auto& c : cases) {
    const auto report = MascotConfigCompatibility::report(c.config);
    EXPECT_EQ(report.changedInputCount, c.changed) << c.name;
    EXPECT_EQ(report.unsupportedLegacyInputs, c.unsupported) << c.name;
    EXPECT_EQ(report.missingNodeReferences, c.missing) << c.name;
    EXPECT_EQ(report.summary(), c.summary) << c.name;
  }
}

TEST(MascotConfigUpgraderTest, UpgradeRenamesOnlyInputsAndIsIdempotent) {
  using Conditions = std::vector<TovixAnimationCondition>;
  auto legacy = graphConfig({graphEdge("e", "a", "b", Conditions{{"agent::isWorking", ">=", 2.0}},
                                       std::vector<Conditions>{{}, {{"loopCount"}}}),
                             graphEdge("f", "b", "a", std::nullopt, std::vector<Conditions>{})});
  ASSERT_TRUE(MascotConfigUpgrader::needsUpgrade(legacy));

  const auto upgraded = MascotConfigUpgrader::upgrade(legacy);
  EXPECT_FALSE(MascotConfigUpgrader::needsUpgrade(upgraded));
  EXPECT_EQ((*upgraded.edges[0].conditions)[0].toJson(),
            TovixAnimationCondition({"behavior::working", ">=", 2.0}).toJson());
  EXPECT_EQ((*upgraded.edges[0].conditionGroups)[1][0].input, "node::loopCount");
  EXPECT_FALSE(upgraded.inputs);
  EXPECT_TRUE(upgraded.edges[1].conditionGroups && upgraded.edges[1].conditionGroups->empty());
  EXPECT_EQ(MascotConfigUpgrader::upgrade(upgraded).toJson(), upgraded.toJson());

  const auto unsupported = graphConfig({graphEdge("e", "a", "b", Conditions{{"hitGround"}})});
  EXPECT_FALSE(MascotConfigUpgrader::needsUpgrade(unsupported));
  EXPECT_EQ(MascotConfigUpgrader::upgrade(unsupported).toJson(), unsupported.toJson());
}

}  // namespace
}  // namespace tovix::mascot
