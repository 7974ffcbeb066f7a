#include "control/interactions/permission_suggestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/interactions/interaction_request.h"
#include "control/interactions/permission_decision.h"

namespace tovix::control {
namespace {

using agents::AnyCodable;
using Rule = PermissionSuggestion::Rule;

std::vector<PermissionSuggestion> parse(const nlohmann::json& list) {
  return PermissionSuggestion::parseAll(AnyCodable::listFromJson(list));
}

PermissionSuggestion one(const nlohmann::json& suggestion) {
  const auto parsed = parse(nlohmann::json::array({suggestion}));
  EXPECT_EQ(parsed.size(), 1u);
  return parsed.empty() ? PermissionSuggestion{} : parsed.front();
}

TEST(PermissionSuggestionTest, ParsesTheAgentsSuggestionsInOrder) {
  const auto parsed = parse(nlohmann::json::parse(R"js([
    "always",
    {"destination": "session"},
    {"type": 7},
    {"type": "addRules", "destination": "session", "behavior": "allow", "extra": true,
     "rules": [{"toolName": "Read", "ruleContent": "/w/app/src/**", "scope": "x"}, {"toolName": 1}]},
    {"type": "setMode", "mode": "acceptEdits", "destination": 5},
    {"type": "addRules", "rules": [{"toolName": "Bash"}, "Bash(ls)"]},
    {"type": "addRules", "rules": {"toolName": "Bash"}}
  ])js"));
  ASSERT_EQ(parsed.size(), 4u);

  EXPECT_EQ(parsed[0].type, "addRules");
  EXPECT_EQ(parsed[0].destination, "session");
  EXPECT_EQ(parsed[0].behavior, "allow");
  EXPECT_EQ(parsed[0].rules, (std::vector<Rule>{{{"toolName", "Read"}, {"ruleContent", "/w/app/src/**"}}, {}}));
  EXPECT_EQ(parsed[0].mode, std::nullopt);

  EXPECT_EQ(parsed[1].type, "setMode");
  EXPECT_EQ(parsed[1].mode, "acceptEdits");
  EXPECT_EQ(parsed[1].destination, std::nullopt) << "a destination that is no text";

  EXPECT_EQ(parsed[2].rules, std::nullopt) << "a rule that is no object";
  EXPECT_EQ(parsed[3].rules, std::nullopt) << "rules that are no list";
}

TEST(PermissionSuggestionTest, EveryReadOfARequestGivesFreshIds) {
  InteractionRequest request{.permissionSuggestions = AnyCodable::listFromJson(
                                 nlohmann::json::parse(R"([{"type":"setMode","mode":"plan"},{"type":"addRules"}])"))};
  const auto first = request.permissionSuggestionsDisplay();
  const auto second = request.permissionSuggestionsDisplay();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].toDict(), second[i].toDict());
    EXPECT_NE(first[i].id, second[i].id);
  }
  EXPECT_NE(first[0].id, first[1].id);
  EXPECT_TRUE(InteractionRequest{}.permissionSuggestionsDisplay().empty());
}

TEST(PermissionSuggestionTest, LabelsNameTheFirstRuleOrTheMode) {
  const std::string thirty = "npm run build -- --watch=false";
  ASSERT_EQ(thirty.size(), 30u);
  const std::string eAcute = "e\xCC\x81";  // "e" and a combining acute accent: one character
  std::string thirtyAccented;
  for (int i = 0; i < 30; ++i) thirtyAccented += eAcute;

  struct Case {
    nlohmann::json suggestion;
    std::string label;
  };
  const Case cases[] = {
      {{{"type", "addRules"}}, "Always allow"},
      {{{"type", "addRules"}, {"rules", nlohmann::json::array()}}, "Always allow"},
      {{{"type", "addRules"}, {"rules", {{{"toolName", "Read"}, {"ruleContent", "/Users/a/app/src/**"}}}}},
       "Allow Read in src/"},
      {{{"type", "addRules"}, {"rules", {{{"ruleContent", "/w/docs/**/*.md"}}}}}, "Allow tool in *.md/"},
      {{{"type", "addRules"}, {"rules", {{{"toolName", "Bash"}, {"ruleContent", thirty}}}}},
       "Always allow `" + thirty + "`"},
      {{{"type", "addRules"}, {"rules", {{{"toolName", "Bash"}, {"ruleContent", thirty + "!"}}}}},
       "Always allow `" + thirty.substr(0, 27) + "...`"},
      {{{"type", "addRules"}, {"rules", {{{"ruleContent", thirtyAccented}}}}}, "Always allow `" + thirtyAccented + "`"},
      {{{"type", "addRules"}, {"rules", {{{"toolName", "WebFetch"}}}}}, "Always allow WebFetch"},
      {{{"type", "addRules"}, {"rules", {nlohmann::json::object()}}}, "Always allow tool"},
      {{{"type", "setMode"}}, "Set mode"},
      {{{"type", "setMode"}, {"mode", "acceptEdits"}}, "Auto-accept edits"},
      {{{"type", "setMode"}, {"mode", "plan"}}, "Switch to plan mode"},
      {{{"type", "setMode"}, {"mode", "bypassPermissions"}}, "bypassPermissions"},
      {{{"type", "addDirectories"}, {"directories", {"/w"}}}, "addDirectories"},
  };
  for (const auto& c : cases) EXPECT_EQ(one(c.suggestion).displayLabel(), c.label) << c.suggestion.dump();
}

TEST(PermissionSuggestionTest, CarriesEveryRuleItGrantsWithFullPaths) {
  const auto suggestion = one(nlohmann::json::parse(R"({
    "type": "addRules", "destination": "localSettings", "behavior": "allow",
    "rules": [{"toolName": "Read", "ruleContent": "/home/a/work/app/src/**"},
              {"toolName": "Edit", "ruleContent": "/home/a/work/app/tests/**"},
              {"toolName": "Bash"}]})"));
  EXPECT_EQ(suggestion.displayLabel(), "Allow Read in src/");
  EXPECT_EQ(suggestion.grantedRules(),
            (std::vector<std::string>{"Read(/home/a/work/app/src/**)", "Edit(/home/a/work/app/tests/**)", "Bash"}));
  EXPECT_EQ(suggestion.toDict(), nlohmann::json::parse(R"({
    "type": "addRules", "destination": "localSettings", "behavior": "allow",
    "rules": [{"toolName": "Read", "ruleContent": "/home/a/work/app/src/**"},
              {"toolName": "Edit", "ruleContent": "/home/a/work/app/tests/**"},
              {"toolName": "Bash"}]})"));
}

TEST(PermissionSuggestionTest, ToDictReturnsWhatTheParseKept) {
  EXPECT_EQ(one({{"type", "setMode"}}).toDict(), nlohmann::json({{"type", "setMode"}}));
  EXPECT_EQ(one({{"type", "setMode"}, {"mode", "plan"}, {"destination", "session"}, {"unknown", 1}}).toDict(),
            nlohmann::json({{"type", "setMode"}, {"mode", "plan"}, {"destination", "session"}}));
  EXPECT_EQ(
      one({{"type", "addRules"}, {"rules", {{{"toolName", "Bash"}, {"ruleContent", "ls"}, {"scope", 1}}}}}).toDict(),
      nlohmann::json::parse(R"({"type":"addRules","rules":[{"toolName":"Bash","ruleContent":"ls"}]})"));
  EXPECT_EQ(one({{"type", "addRules"}, {"rules", nlohmann::json::array()}}).toDict(),
            nlohmann::json::parse(R"({"type":"addRules","rules":[]})"));
}

TEST(PermissionDecisionTest, IsMadeOnlyFromItsExactTextForm) {
  for (const auto decision : {PermissionDecision::allow, PermissionDecision::deny}) {
    EXPECT_EQ(permissionDecisionFromText(decisionText(decision)), decision);
  }
  for (const auto* text : {"Allow", "DENY", "", "yes", "allow "}) {
    EXPECT_EQ(permissionDecisionFromText(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace tovix::control
