#include "apps/surface_layout/tovix_surface_declaration_validator.h"

#include <gtest/gtest.h>

namespace tovix::apps {
namespace {

using nlohmann::json;
using Findings = std::vector<std::string>;

const std::set<std::string> kViews{"tovix.reminder-prompt"};

// "code@field" of each finding, after checking what every finding shares.
Findings validate(const std::string& patch, const std::string& surfaceId = "reminder") {
  auto declaration = json::parse(R"({"renderer": "native", "view": "tovix.reminder-prompt",
                                     "presentation": {"preset": "panel"}})");
  declaration.merge_patch(json::parse(patch));
  Findings findings;
  for (const auto& diagnostic : TovixSurfaceDeclarationValidator::validate(
           surfaceId, surfaceDeclarationFromJson(declaration), kViews, "water.nativeSurfaces")) {
    EXPECT_EQ(diagnostic.severity, TovixAppDiagnosticSeverity::error);
    EXPECT_EQ(diagnostic.file, "water.nativeSurfaces");
    EXPECT_FALSE(diagnostic.suggestion);
    EXPECT_TRUE(diagnostic.field.starts_with("surfaces." + surfaceId)) << diagnostic.field;
    findings.push_back(diagnostic.code + "@" + diagnostic.field.substr(("surfaces." + surfaceId).size()));
  }
  return findings;
}

TEST(TovixSurfaceDeclarationValidatorTest, RefusesWithCodedFindingsInTableOrder) {
  struct Case {
    const char* patch;
    Findings findings;
  };
  const Case cases[] = {
      {"{}", {}},
      {R"({"renderer": "Native"})", {"invalid_native_surface_renderer@.renderer"}},
      {R"({"renderer": null, "view": ""})",
       {"invalid_native_surface_renderer@.renderer", "missing_native_surface_view@.view"}},
      {R"({"view": "other"})", {"unregistered_native_surface_view@.view"}},
      {R"({"presentation": null})", {"missing_surface_preset@.presentation.preset"}},
      {R"({"presentation": {"preset": null, "track": "follow"}})", {"missing_surface_preset@.presentation.preset"}},
      {R"({"presentation": {"preset": "notice"}, "multiplicity": {"limit": 3}})", {}},
      {R"({"presentation": {"preset": "notice"}, "multiplicity": {"mode": "queue", "limit": 3}})",
       {"invalid_surface_multiplicity_limit@.multiplicity.limit"}},
      {R"({"multiplicity": {"mode": "stack", "limit": 0}})",
       {"invalid_surface_multiplicity_limit@.multiplicity.limit"}},
      {R"({"multiplicity": {"mode": "many"}})", {}},
      {R"({"presentation": {"size": {"maxWidth": 760, "maxHeight": 1}}})", {}},
      {R"({"presentation": {"size": {"maxWidth": 760.5, "maxHeight": 0}}})",
       {"invalid_surface_width@.presentation.size.maxWidth", "invalid_surface_height@.presentation.size.maxHeight"}},
      {R"({"attention": {"priority": 0}})", {}},
      {R"({"attention": {"priority": 100}})", {}},
      {R"({"attention": {"priority": 100.5}})", {"invalid_surface_attention_priority@.attention.priority"}},
      {R"({"attention": {"priority": -0.1}})", {"invalid_surface_attention_priority@.attention.priority"}},
      {R"({"presentation": {"offset": {"main": 240, "x": -240}}})", {}},
      {R"({"presentation": {"offset": {"cross": 241, "y": -500}}})",
       {"invalid_surface_placement_offset@.presentation.offset"}},
      {R"({"actions": ["a"], "dismiss": {"escape": {"when": "focused", "behavior": "close"}}})",
       {"focused_escape_requires_focus@.dismiss.escape.when"}},
      {R"({"actions": ["a"], "keyboard": {"focus": "onOpen"},
           "dismiss": {"escape": {"when": "temporary", "behavior": "action", "action": "a"}}})",
       {"temporary_escape_cannot_take_focus@.keyboard.focus"}},
      {R"({"presentation": {"preset": "notice"}, "keyboard": {"focus": "onOpen"}})",
       {"surface_interaction_disallows_focus@.keyboard.focus"}},
      {R"({"actions": ["a", "a"]})", {"duplicate_surface_action@.actions"}},
      {R"({"actions": ["__tovix.x", "b"]})", {"invalid_surface_action_id@.actions"}},
      {R"({"keyboard": {"focus": "onOpen", "shortcuts": [
           {"key": "return", "modifiers": ["shift", "command"], "action": "a"},
           {"key": "return", "modifiers": ["command", "shift"], "action": "a"},
           {"key": "tab", "modifiers": ["shift", "shift"], "action": "b"}]}, "actions": ["a"]})",
       {"duplicate_surface_shortcut@.keyboard.shortcuts[1]",
        "undeclared_surface_shortcut_action@.keyboard.shortcuts[2].action",
        "duplicate_surface_shortcut_modifier@.keyboard.shortcuts[2].modifiers"}},
      {R"({"actions": ["a"], "dismiss": {"escape": {"when": "temporary", "behavior": "close"}}})",
       {"temporary_escape_requires_action@.dismiss.escape.behavior"}},
      {R"({"actions": ["a"], "dismiss": {"escape": {"when": "temporary", "behavior": "action"}}})",
       {"missing_surface_exit_action@.dismiss.escape.action"}},
      {R"({"actions": ["a"], "keyboard": {"focus": "onInteraction"},
           "dismiss": {"escape": {"when": "focused", "behavior": "close", "action": "gone"}}})",
       {"undeclared_surface_exit_action@.dismiss.escape.action",
        "unexpected_surface_exit_action@.dismiss.escape.action"}},
  };
  for (const auto& c : cases) EXPECT_EQ(validate(c.patch), c.findings) << c.patch;
}

TEST(TovixSurfaceDeclarationValidatorTest, IdentifiersAreShortStableNames) {
  const std::string longest(64, 'a');
  EXPECT_EQ(validate("{}", longest), Findings{});
  EXPECT_EQ(validate("{}", longest + "a"), Findings{"invalid_surface_id@"});
  EXPECT_EQ(validate("{}", "__tovix.reminder"), Findings{"invalid_surface_id@"});
  EXPECT_EQ(validate("{}", "remind me"), Findings{"invalid_surface_id@"});
  EXPECT_EQ(validate(R"({"actions": [")" + longest + R"("]})"), Findings{});
  EXPECT_EQ(validate(R"({"actions": [")" + longest + R"(b"]})"), Findings{"invalid_surface_action_id@.actions"});

  const auto messages = TovixSurfaceDeclarationValidator::validate(
      "r", surfaceDeclarationFromJson(json::parse(R"({"renderer": "native", "view": "v",
          "presentation": {"preset": "panel", "size": {"maxWidth": 800}}, "actions": ["x y"]})")),
      kViews, "f");
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].message, "Native surface view 'v' is not registered.");
  EXPECT_EQ(messages[1].message, "Surface size.maxWidth must be finite, greater than 0, and no more than 760.");
  EXPECT_EQ(messages[2].message, "Surface action 'x y' is not a valid identifier.");
}

}  // namespace
}  // namespace tovix::apps
