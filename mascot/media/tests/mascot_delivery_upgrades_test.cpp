#include "mascot/media/mascot_delivery_upgrades.h"

#include <gtest/gtest.h>

namespace tovix::mascot {
namespace {

using nlohmann::json;

json upgradedGraph(json graph) {
  MascotDeliveryDocument document(json{{"runtimeGraph", std::move(graph)}, {"target", "macos"}});
  applyMacUpgrades(document);
  EXPECT_EQ(document.root["target"], "macos") << "keys outside the graph stay";
  return document.root["runtimeGraph"];
}

json upgradedCondition(json condition) {
  return upgradedGraph(
      {{"edges", {{{"id", "e"}, {"conditions", {std::move(condition)}}}}}})["edges"][0]["conditions"][0];
}

TEST(MascotDeliveryUpgradesTest, ConditionsReadTheNamesTheDesktopSets) {
  const std::pair<json, json> cases[] = {
      {{{"input", "interactive::clicked"}, {"op", "=="}, {"value", true}},
       {{"input", "action::click"}, {"op", "=="}, {"value", true}}},
      {{{"input", "nodeTime"}, {"op", "=="}, {"value", 2}}, {{"input", "node::nodeTime"}, {"op", ">="}, {"value", 2}}},
      {{{"input", "nodeTime"}, {"value", 2}}, {{"input", "node::nodeTime"}, {"op", ">="}, {"value", 2}}},
      {{{"input", "nodeTime"}, {"op", 7}}, {{"input", "node::nodeTime"}, {"op", ">="}}},
      {{{"input", "nodeTime"}, {"op", "<"}}, {{"input", "node::nodeTime"}, {"op", "<"}}},
      {{{"input", "node::nodeTime"}, {"op", "=="}}, {{"input", "node::nodeTime"}, {"op", ">="}}},
      {{{"input", "node::loopCount"}, {"op", "=="}}, {{"input", "node::loopCount"}, {"op", "=="}}},
      {{{"input", "loopCount"}, {"op", "=="}}, {{"input", "node::loopCount"}, {"op", "=="}}},
      {{{"input", 3}, {"op", "=="}, {"value", "x"}}, {{"input", 3}, {"op", "=="}, {"value", "x"}}},
  };
  for (const auto& [before, after] : cases) EXPECT_EQ(upgradedCondition(before), after) << before.dump();
}

TEST(MascotDeliveryUpgradesTest, EachListIsUpgradedOnlyWhenItHasTheExpectedShape) {
  const json edge = {{"id", "e"},
                     {"conditions", {{{"input", "interactive::clicked"}}, "not an object"}},
                     {"conditionGroups", {{{{"input", "nodeTime"}}}, {{{"input", "interactive::clicked"}}}}},
                     {"speedInput", "interactive::clicked"},
                     {"videos", {{"av1", "https://cdn.example/a.mp4"}}}};
  const json graph = upgradedGraph({{"edges", {edge}},
                                    {"inputs",
                                     {{{"name", "interactive::clicked"}, {"type", "bool"}, {"default", false}},
                                      {{"name", 4}, {"type", "number"}}}}});
  const json& upgraded = graph["edges"][0];
  EXPECT_EQ(upgraded["conditions"], edge["conditions"]) << "one element of another type keeps the whole list";
  EXPECT_EQ(upgraded["conditionGroups"], json({{{{"input", "node::nodeTime"}, {"op", ">="}}},
                                               {{{"input", "action::click"}}}}));
  EXPECT_EQ(upgraded["speedInput"], "action::click");
  EXPECT_FALSE(upgraded.contains("op"));
  EXPECT_EQ(upgraded["videos"], edge["videos"]);
  EXPECT_EQ(graph["inputs"], json({{{"name", "action::click"}, {"type", "bool"}, {"default", false}},
                                   {{"name", 4}, {"type", "number"}}}));

  const json mixedGroups = {{{{"input", "nodeTime"}}}, "not a group"};
  EXPECT_EQ(upgradedGraph({{"edges", {{{"conditionGroups", mixedGroups}}}}})["edges"][0]["conditionGroups"],
            mixedGroups);
  const json mixedEdges = {{{"speedInput", "interactive::clicked"}}, 5};
  EXPECT_EQ(upgradedGraph({{"edges", mixedEdges}})["edges"], mixedEdges);
}

TEST(MascotDeliveryUpgradesTest, UpgradingTwiceChangesNothingMoreAndAMissingGraphBecomesEmpty) {
  const json graph = {{"edges", {{{"conditions", {{{"input", "nodeTime"}, {"op", "=="}}}}}}}};
  EXPECT_EQ(upgradedGraph(upgradedGraph(graph)), upgradedGraph(graph));

  for (const json& root : {json{{"release", {{"id", "r"}}}}, json{{"runtimeGraph", "text"}}}) {
    MascotDeliveryDocument document(root);
    applyMacUpgrades(document);
    EXPECT_EQ(document.root["runtimeGraph"], json::object()) << root.dump();
  }
}

}  // namespace
}  // namespace tovix::mascot
