#include "apps/surface_layout/tovix_app_surface_declaration.h"

#include <gtest/gtest.h>

#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

using nlohmann::json;
using Preference = TovixAppSurfacePlacementPreference;
using Mode = TovixAppSurfaceAttentionMode;
using Multiplicity = TovixAppSurfaceMultiplicityMode;

TovixAppSurfaceDeclaration decode(const std::string& text) { return surfaceDeclarationFromJson(json::parse(text)); }

TEST(TovixAppSurfaceDeclarationTest, ActionsKeepTheirArrayOrderOrSortTheObjectForm) {
  const auto array = decode(R"({"actions": ["snooze", "done"]})");
  EXPECT_EQ(array.actions, (std::vector<std::string>{"snooze", "done"}));
  EXPECT_FALSE(array.actionPayloadSchemas);
  EXPECT_EQ(toJson(array), json::parse(R"({"actions": ["snooze", "done"]})"));

  const auto object = decode(R"({"actions": {"snooze": {}, "done": {"label": "Done", "payloadSchema": {"a": 1}}},
                                 "actionPayloadSchemas": {"ignored": {}}})");
  EXPECT_EQ(object.actions, (std::vector<std::string>{"done", "snooze"}));
  EXPECT_EQ(object.actionPayloadSchemas, json::parse(R"({"done": {"a": 1}})"));

  const auto none = decode(R"({"actions": null})");
  EXPECT_TRUE(none.actions.empty());
  EXPECT_EQ(toJson(none), json::parse(R"({"actions": [], "actionPayloadSchemas": {}})"));
}

TEST(TovixAppSurfaceDeclarationTest, RefusesWrongTypesAndUnknownNamesAsAWhole) {
  for (const auto* text : {
           R"({"actions": ["a", 1]})",
           R"({"attention": {"mode": "Exclusive"}})",
           R"({"multiplicity": {"limit": 2.5}})",
           R"({"dismiss": {"escape": {"when": "focused"}}})",
           R"({"presentation": {"anchor": {"to": "screen"}}})",
           R"({"presentation": {"place": {"side": "middle"}}})",
           R"({"keyboard": {"focus": "onOpen", "shortcuts": [{"key": "enter", "action": "a"}]}})",
           R"({"keyboard": {"focus": "onOpen",
                            "shortcuts": [{"key": "return", "modifiers": ["cmd"], "action": "a"}]}})",
           R"({"keyboard": {"shortcuts": []}})",
           R"({"view": 3})",
       }) {
    EXPECT_THROW(decode(text), platform::DecodingError) << text;
  }
  EXPECT_EQ(decode(R"({"attention": {"priority": 80}})").attention->priority, 80.0);
}

TEST(TovixAppSurfaceDeclarationTest, RoundTripsEveryField) {
  const auto text = R"({"renderer": "native", "view": "tovix.reminder-prompt", "actions": ["done", "snooze"],
      "propsSchema": {"title": {"type": "string"}}, "actionPayloadSchemas": {"done": {"x": [1, null, true]}},
      "interaction": {"pointer": "passthrough", "keyboard": "modal"},
      "attention": {"mode": "interrupt", "priority": 70.5}, "multiplicity": {"mode": "stack", "limit": 2},
      "keyboard": {"focus": "onOpen", "shortcuts": [{"key": "1", "modifiers": ["shift", "command"], "action": "done"}]},
      "dismiss": {"escape": {"when": "temporary", "behavior": "action", "action": "snooze"}},
      "presentation": {"preset": "notice", "anchor": {"to": "mascot", "part": "head"},
                       "place": {"side": "left", "align": "end"}, "size": {"maxWidth": 500, "maxHeight": 120},
                       "track": "detach", "offset": {"main": 0, "cross": -10, "x": 2, "y": 3}}})";
  const auto encoded = toJson(decode(text));
  EXPECT_EQ(encoded, json::parse(text));
  EXPECT_EQ(toJson(surfaceDeclarationFromJson(encoded)), encoded);
  const auto presentation = R"({"preset": "notice", "track": "detach", "anchor": {}})";
  EXPECT_EQ(toJson(decode(std::string(R"({"presentation": )") + presentation + "}"))["presentation"],
            json::parse(presentation));
}

TEST(TovixAppSurfaceDeclarationTest, ResolvesOverridesOverThePreset) {
  struct Case {
    const char* json;
    Mode mode;
    double priority;
    Multiplicity multiplicity;
    std::optional<std::int64_t> limit;
    TovixSurfaceKeyboardPolicy keyboard;
    TovixAppSurfacePointerEvents pointer;
  };
  using K = TovixSurfaceKeyboardPolicy;
  using P = TovixAppSurfacePointerEvents;
  const Case cases[] = {
      {R"({})", Mode::exclusive, 50, Multiplicity::one, std::nullopt, K::focusable, P::full},
      {R"({"presentation": {"preset": "notice"}, "multiplicity": {"mode": "stack"}})", Mode::background, 50,
       Multiplicity::stack, 3, K::passive, P::full},
      {R"({"presentation": {"preset": "notice"}, "multiplicity": {"mode": "queue"}})", Mode::background, 50,
       Multiplicity::queue, std::nullopt, K::passive, P::full},
      {R"({"presentation": {"preset": "notice"}, "multiplicity": {"limit": 5}})", Mode::background, 50,
       Multiplicity::stack, 5, K::passive, P::full},
      {R"({"multiplicity": {"mode": "stack"}})", Mode::exclusive, 50, Multiplicity::stack, std::nullopt, K::focusable,
       P::full},
      {R"({"attention": {"priority": 80}})", Mode::exclusive, 80, Multiplicity::one, std::nullopt, K::focusable,
       P::full},
      {R"({"attention": {"mode": "interrupt"}})", Mode::interrupt, 50, Multiplicity::one, std::nullopt, K::focusable,
       P::full},
      {R"({"interaction": {"keyboard": "modal"}, "presentation": {"preset": "hud"}})", Mode::background, 50,
       Multiplicity::one, std::nullopt, K::modal, P::none},
      {R"({"presentation": {"preset": "decoration"}})", Mode::coexist, 50, Multiplicity::many, std::nullopt,
       K::passive, P::none},
  };
  for (const auto& c : cases) {
    const auto policy = TovixSurfacePresentationResolver::resolve(decode(c.json));
    EXPECT_EQ(policy.attentionMode, c.mode) << c.json;
    EXPECT_EQ(policy.attentionPriority, c.priority) << c.json;
    EXPECT_EQ(policy.multiplicityMode, c.multiplicity) << c.json;
    EXPECT_EQ(policy.multiplicityLimit, c.limit) << c.json;
    EXPECT_EQ(policy.keyboard, c.keyboard) << c.json;
    EXPECT_EQ(policy.pointerEvents, c.pointer) << c.json;
  }
}

TEST(TovixAppSurfaceDeclarationTest, DerivesThePlacementIntent) {
  struct Case {
    const char* presentation;
    bool covers;
    TovixAppSurfaceAnchor anchor;
    Preference preference;
  };
  using A = TovixAppSurfaceAnchor;
  const Case cases[] = {
      {"null", false, A::mascotBounds, Preference::auto_},
      {R"({"preset": "decoration"})", true, A::mascotCenter, Preference::center},
      {R"({"preset": "decoration", "place": {"side": "top"}})", false, A::mascotBounds, Preference::top},
      {R"({"preset": "panel", "place": {"side": "over", "align": "start"}})", true, A::mascotCenter,
       Preference::center},
      {R"({"preset": "space", "anchor": {"part": "head"}})", true, A::mascotCenter, Preference::center},
      {R"({"preset": "panel", "anchor": {"part": "head"}, "place": {"side": "auto", "align": "start"}})", false,
       A::mascotHead, Preference::auto_},
      {R"({"preset": "panel", "place": {"side": "left"}})", false, A::mascotBounds, Preference::left},
      {R"({"preset": "panel", "place": {"side": "bottom", "align": "start"}})", false, A::mascotBounds,
       Preference::bottomStart},
      {R"({"preset": "panel", "place": {"align": "end"}})", false, A::mascotBounds, Preference::auto_},
      {R"({"preset": "space", "place": {"align": "end"}})", true, A::mascotCenter, Preference::center},
  };
  for (const auto& c : cases) {
    const auto declaration = decode(std::string(R"({"presentation": )") + c.presentation + "}");
    const auto intent = declaration.placementIntent();
    EXPECT_EQ(declaration.coversMascot(), c.covers) << c.presentation;
    EXPECT_EQ(intent.anchor, c.anchor) << c.presentation;
    EXPECT_EQ(intent.preference, c.preference) << c.presentation;
    EXPECT_EQ(intent.collision, c.covers ? TovixAppSurfaceCollision::clamp : TovixAppSurfaceCollision::flipShift);
  }
  EXPECT_TRUE(decode("{}").placementIntent().followsMascot);
  EXPECT_FALSE(decode(R"({"presentation": {"track": "detach"}})").placementIntent().followsMascot);
}

TEST(TovixAppSurfaceDeclarationTest, DerivesTheExitDecision) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "pass-through"},
      {R"({"dismiss": {}})", "pass-through"},
      {R"({"dismiss": {"escape": {"when": "focused", "behavior": "close", "action": "a"}}})", "close"},
      {R"({"dismiss": {"escape": {"when": "temporary", "behavior": "action", "action": "a"}}})", "action:a"},
      {R"({"dismiss": {"escape": {"when": "focused", "behavior": "action"}}})", "pass-through"},
  };
  for (const auto& [text, decision] : cases) EXPECT_EQ(decode(text).exitDecision().text(), decision) << text;
}

TEST(TovixAppSurfaceDeclarationTest, KeyboardChordTextsCountModifiersAsASet) {
  const auto keyboard = decode(R"({"keyboard": {"focus": "onOpen", "shortcuts": [
      {"key": "return", "modifiers": ["shift", "command"], "action": "a"},
      {"key": "return", "modifiers": ["command", "shift"], "action": "a"},
      {"key": "1", "action": "b"}, {"key": "tab", "modifiers": ["shift", "shift"], "action": "c"}]}})").keyboard;
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(keyboard->shortcuts[0].chordText(), "command+shift:return");
  EXPECT_EQ(keyboard->shortcuts[1].chordText(), "command+shift:return");
  EXPECT_NE(keyboard->shortcuts[0], keyboard->shortcuts[1]);
  EXPECT_EQ(keyboard->shortcuts[2].chordText(), ":1");
  EXPECT_EQ(keyboard->shortcuts[3].chordText(), "shift:tab");
  EXPECT_EQ(toJson(decode(R"({"keyboard": {"focus": "onOpen"}})"))["keyboard"],
            json::parse(R"({"focus": "onOpen", "shortcuts": []})"));
}

}  // namespace
}  // namespace tovix::apps
