#include "apps/surfaces/tovix_runtime_limits.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "apps/model/tovix_app_payload_bounds.h"
#include "apps/surfaces/tovix_reserved_surface_registry.h"
#include "platform/json_encoder_text.h"

namespace tovix::apps {
namespace {

using agents::AnyCodable;
using Verb = TovixReservedSurfaceVerb;
using nlohmann::json;

const TovixReservedSurfaceDefinition& definition(const char* id) {
  const auto* found = TovixReservedSurfaceRegistry::definition(id);
  EXPECT_NE(found, nullptr) << id;
  return *found;
}

AnyCodable::Map props(const json& object) { return AnyCodable::mapFromJson(object); }

TEST(TovixRuntimeLimitsTest, EveryArchetypeHasOnePreset) {
  const auto& policies = TovixRuntimeLimits::surfacePresetPolicies();
  ASSERT_EQ(policies.size(), 5u);
  for (const auto& [archetype, policy] : policies) {
    SCOPED_TRACE(std::string(kTovixSurfaceArchetypeNames.name(archetype)));
    EXPECT_EQ(policy.multiplicityLimit.has_value(), policy.multiplicityMode == TovixAppSurfaceMultiplicityMode::stack);
  }
  EXPECT_EQ(policies.at(TovixSurfaceArchetype::decoration).layer, TovixSurfaceLayer::overlay);
  EXPECT_EQ(policies.at(TovixSurfaceArchetype::notice).multiplicityLimit, 3);
}

TEST(TovixReservedSurfaceRegistryTest, OnlyTheExactIdsAreReserved) {
  using Id = TovixReservedSurfaceID;
  for (const auto id : {Id::speech, Id::toast, Id::status}) {
    const auto* found = TovixReservedSurfaceRegistry::definition(rawValue(id));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, id);
    EXPECT_EQ(found->capability, "surface." + std::string(rawValue(id)).substr(6));
  }
  for (const auto* id : {"TOVIX.SPEECH", "Tovix.speech", "tovix.panel", "", "tovix.speech "}) {
    EXPECT_EQ(TovixReservedSurfaceRegistry::definition(id), nullptr) << id;
  }
}

TEST(TovixReservedSurfaceDefinitionTest, PropChecksReportTheFirstFailureInKeyOrder) {
  const struct {
    const char* surface;
    json props;
    std::optional<std::string> failure;
  } cases[] = {
      {"tovix.speech", {{"text", ""}}, "prop text shorter than 1"},
      {"tovix.speech", {{"text", std::string(161, 'a')}}, "prop text longer than 160"},
      {"tovix.speech", {{"text", std::string(160, 'a')}}, std::nullopt},
      // Four user-perceived characters of several code points each.
      {"tovix.speech", {{"text", "\U0001F469\u200D\U0001F4BB e\u0301"}}, std::nullopt},
      {"tovix.speech", {{"text", "a\nb\nc\nd"}}, std::nullopt},
      {"tovix.speech", {{"text", "a\nb\nc\nd\n"}}, "prop text has more than 4 lines"},
      {"tovix.speech", {{"text", "hi"}, {"mood", "happy"}}, "unknown prop mood"},
      {"tovix.speech", {{"mood", "happy"}}, "unknown prop mood"},
      {"tovix.speech", {{"typing", true}}, "missing prop text"},
      {"tovix.speech", {{"text", "hi"}, {"priority", 100}}, std::nullopt},
      {"tovix.speech", {{"text", "hi"}, {"priority", 70}}, std::nullopt},
      {"tovix.speech", {{"text", "hi"}, {"priority", 100.5}}, "prop priority above 100.0"},
      {"tovix.speech", {{"text", "hi"}, {"priority", -1}}, "prop priority below 0.0"},
      {"tovix.speech", {{"text", "hi"}, {"priority", "50"}}, "prop priority must be finite number"},
      {"tovix.speech", {{"text", "hi"}, {"mode", "Interrupt"}}, "prop mode is outside enum"},
      {"tovix.speech", {{"text", "hi"}, {"mode", "interrupt"}, {"behavior", "interact"}}, std::nullopt},
      {"tovix.speech", {{"text", "hi"}, {"behavior", "pointerHover"}}, "prop behavior is outside enum"},
      {"tovix.speech", {{"text", "hi"}, {"typing", 1}}, "prop typing must be boolean"},
      // "behavior" sorts before "text", so its failure wins.
      {"tovix.speech", {{"text", ""}, {"behavior", 3}}, "prop behavior must be string"},
      {"tovix.status", {{"subtitle", "x"}}, "missing prop title"},
      {"tovix.status", {{"title", "Water"}, {"progress", 1}}, std::nullopt},
      {"tovix.status", {{"title", "Water"}, {"progress", 1.01}}, "prop progress above 1.0"},
      {"tovix.toast", {{"title", "Done"}, {"body", 42}}, "prop body must be string"},
      {"tovix.toast", {{"title", "Done"}, {"typing", true}}, "unknown prop typing"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.props.dump());
    EXPECT_EQ(definition(test.surface).propValidationFailure(props(test.props)), test.failure);
  }
}

TEST(TovixReservedSurfaceDefinitionTest, RequestChecksGoVerbBoundsDedupeKeyPropsThenTimeToLive) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const json speech = {{"text", "hi"}};
  const json toast = {{"title", "Done"}};
  const json status = {{"title", "Water"}};
  const struct {
    const char* surface;
    Verb verb;
    json props;
    std::optional<double> ttl;
    std::optional<std::string> dedupeKey;
    std::optional<std::string> failure;
  } cases[] = {
      {"tovix.toast", Verb::show, toast, std::nullopt, std::nullopt, "tovix.toast requires spawn"},
      {"tovix.speech", Verb::spawn, speech, std::nullopt, std::nullopt, "tovix.speech requires show"},
      {"tovix.speech", Verb::update, speech, std::nullopt, std::nullopt, std::nullopt},
      {"tovix.toast", Verb::update, toast, std::nullopt, std::nullopt, std::nullopt},
      {"tovix.status", Verb::hide, status, std::nullopt, std::nullopt, std::nullopt},
      // The verb is checked before anything else.
      {"tovix.toast", Verb::show, json::object(), 99, "__tovix", "tovix.toast requires spawn"},
      {"tovix.toast", Verb::spawn, toast, std::nullopt, std::nullopt, std::nullopt},
      {"tovix.toast", Verb::spawn, toast, 1, std::nullopt, "ttl 1.0"},
      {"tovix.toast", Verb::spawn, toast, 15, std::nullopt, std::nullopt},
      {"tovix.toast", Verb::spawn, toast, 16, std::nullopt, "ttl 16.0"},
      {"tovix.toast", Verb::spawn, toast, 2, std::nullopt, std::nullopt},
      {"tovix.status", Verb::show, status, std::nullopt, std::nullopt, std::nullopt},
      {"tovix.status", Verb::show, status, 600, std::nullopt, std::nullopt},
      {"tovix.status", Verb::show, status, 0.5, std::nullopt, "ttl 0.5"},
      {"tovix.speech", Verb::show, speech, 0, std::nullopt, "ttl 0.0"},
      {"tovix.speech", Verb::show, speech, inf, std::nullopt, "ttl inf"},
      {"tovix.speech", Verb::show, speech, std::nan(""), std::nullopt, "ttl nan"},
      {"tovix.speech", Verb::show, speech, std::nullopt, std::string(64, 'k'), std::nullopt},
      {"tovix.speech", Verb::show, speech, std::nullopt, "break.prompt:1-a_b", std::nullopt},
      {"tovix.speech", Verb::show, speech, std::nullopt, std::string(65, 'k'), "dedupe_key"},
      {"tovix.speech", Verb::show, speech, std::nullopt, "", "dedupe_key"},
      {"tovix.speech", Verb::show, speech, std::nullopt, "__tovix.x", "dedupe_key"},
      {"tovix.speech", Verb::show, speech, std::nullopt, "has space", "dedupe_key"},
      // Bad props win over a bad dedupe key, and a bad dedupe key over bad props' rules.
      {"tovix.speech", Verb::show, {{"text", std::string(1001, 'a')}}, std::nullopt, "", "props_bounds"},
      {"tovix.speech", Verb::show, {{"mood", 1}}, 0, "", "dedupe_key"},
      {"tovix.speech", Verb::show, {{"mood", 1}}, 0, std::nullopt, "unknown prop mood"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.surface) + " " + test.props.dump());
    EXPECT_EQ(definition(test.surface).requestValidationFailure(test.verb, props(test.props), test.ttl, test.dedupeKey),
              test.failure);
  }
}

TEST(TovixReservedSurfaceDefinitionTest, PropsMustKeepTheSizeAndShapeBounds) {
  const auto nested = [](int depth) {
    json value = "leaf";
    for (int level = 0; level < depth; ++level) value = json::array({value});
    return value;
  };
  const auto many = [](std::size_t count, bool object) {
    json value = object ? json::object() : json::array();
    for (std::size_t i = 0; i < count; ++i) {
      if (object) value["k" + std::to_string(i)] = i;
      else value.push_back(i);
    }
    return value;
  };
  const struct {
    const char* name;
    json mood;
    bool withinBounds;
  } cases[] = {
      {"depth 6", nested(5), true},
      {"depth 7", nested(6), false},
      {"64 entries", many(64, true), true},
      {"65 entries", many(65, true), false},
      {"50 items", many(50, false), true},
      {"51 items", many(51, false), false},
      {"1000 characters", std::string(1000, 'a'), true},
      {"1000 characters of two code points each", [] {
         std::string text;
         for (int i = 0; i < 1000; ++i) text += "e\u0301";
         return json(text);
       }(),
       true},
      {"1001 characters", std::string(1001, 'a'), false},
  };
  // A prop the schema lacks shows that the bounds passed.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const auto failure = definition("tovix.speech").requestValidationFailure(
        Verb::show, props({{"mood", test.mood}}), std::nullopt, std::nullopt);
    EXPECT_EQ(failure, test.withinBounds ? "unknown prop mood" : "props_bounds");
  }

  // 16,384 bytes of JSON text pass, one more fails.
  for (const std::size_t extra : {0, 1}) {
    json object;
    for (int i = 0; i < 18; ++i) object["k" + std::to_string(i + 10)] = std::string(900, 'a');
    const auto size = platform::encoderText(object).size();
    ASSERT_LT(size, TovixAppPayloadBounds::kMaxPayloadBytes);
    object["k27"] = object["k27"].get<std::string>() +
                   std::string(TovixAppPayloadBounds::kMaxPayloadBytes - size + extra, 'b');
    ASSERT_LE(platform::encoderText(object["k27"]).size(), 1002u);
    EXPECT_EQ(definition("tovix.toast").requestValidationFailure(Verb::spawn, props(object), std::nullopt,
                                                                  std::nullopt),
              extra ? "props_bounds" : "unknown prop k10");
  }
}

TEST(TovixReservedSurfaceDefinitionTest, PropsWithoutAJsonFormFailTheBounds) {
  const AnyCodable::Map props = {{"text", "hi"}, {"priority", AnyCodable(std::nan(""))}};
  EXPECT_EQ(definition("tovix.speech").requestValidationFailure(Verb::show, props, std::nullopt, std::nullopt),
            "props_bounds");
  EXPECT_EQ(definition("tovix.speech").propValidationFailure(props), "prop priority must be finite number");
}

}  // namespace
}  // namespace tovix::apps
