#include "mascot/media/tovix_animation_config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/json_reader.h"

namespace tovix::mascot {
namespace {

using nlohmann::json;
using platform::DecodingError;

json edgeJson() {
  return {{"id", "e"}, {"source", "a"}, {"target", "a"}, {"isLoop", true}, {"duration", 2}, {"videos", json::object()}};
}

json configJson() {
  return {{"version", "1"},
          {"name", "Cat"},
          {"initialNode", "a"},
          {"autoPlay", true},
          {"nodes", {{{"id", "a"}, {"name", "A"}}}},
          {"edges", {edgeJson()}}};
}

// `json_pointer` paths into configJson() set to a value; null removes the key.
struct Change {
  const char* pointer;
  json value;
};

json changed(const std::vector<Change>& changes) {
  json config = configJson();
  for (const auto& change : changes) {
    const json::json_pointer pointer(change.pointer);
    if (change.value.is_discarded()) {
      config[pointer.parent_pointer()].erase(pointer.back());
    } else {
      config[pointer] = change.value;
    }
  }
  return config;
}

const json kRemove = json(json::value_t::discarded);

TEST(TovixAnimationConfigTest, RejectsMissingRequiredKeysAndWrongTypes) {
  const std::vector<std::vector<Change>> cases = {
      {{"/initialNode", kRemove}},
      {{"/version", kRemove}},
      {{"/name", kRemove}},
      {{"/autoPlay", kRemove}},
      {{"/nodes", kRemove}},
      {{"/edges", kRemove}},
      {{"/version", 3}},
      {{"/initialNode", nullptr}},
      {{"/edges/0/videos", kRemove}},
      {{"/edges/0/isLoop", 1}},
      {{"/edges/0/conditions", {{{"op", "=="}}}}},
      {{"/edges/0/conditionGroups", {json::object()}}},
      {{"/nodes/0/id", kRemove}},
      {{"/inputs", {{{"name", "x"}, {"type", "boolean"}}}}},
      {{"/inputs", {{{"name", "x"}, {"type", "number"}, {"default", "1"}}}}},
      {{"/physics", json::object()}},
      {{"/physics", {{"bounce", 0.5}}}},
      {{"/physics", {{"gravity", 1}, {"motion", {{"shake", {{"minPeaks", 2.5}}}}}}}},
      {{"/presentation", {{"naturalFacing", "up"}}}},
      {{"/edges/0/movement", {{"keyframes", {{{"t", 0}, {"x", 0}, {"y", 0}}}}}}},
      {{"/edges/0/movement", {{"vx", "1"}}}},
      {{"/edges/0/sound", {{"loop", 1}}}},
  };
  for (const auto& changes : cases) {
    const json config = changed(changes);
    EXPECT_THROW(TovixAnimationConfig::fromJson(config), DecodingError) << config.dump();
  }
}

TEST(TovixAnimationConfigTest, ReadsDefaultsAndWritesBackOnlyWhatIsPresent) {
  const auto minimal = TovixAnimationConfig::fromJson(configJson());
  EXPECT_FALSE(minimal.inputs || minimal.physics || minimal.presentation);
  EXPECT_EQ(minimal.edges[0].duration, 2.0);
  EXPECT_FALSE(minimal.edges[0].videos.hevc || minimal.edges[0].videos.webm);
  EXPECT_EQ(minimal.toJson(), configJson()) << "nothing added, not even nulls";

  const json full = changed({
      {"/inputs",
       {{{"name", "n"}, {"type", "number"}, {"default", 1}},
        {{"name", "b"}, {"type", "boolean"}, {"default", true}, {"system", false}}}},
      {"/edges/0/conditions", {{{"input", "behavior::working"}}}},
      {"/edges/0/conditionGroups", json::array()},
      {"/edges/0/priority", nullptr},
      {"/physics", {{"gravity", 0}}},
      {"/presentation", json::object()},
      {"/edges/0/sound", {{"url", "https://cdn/s.mp3"}}},
      {"/edges/0/movement",
       {{"easing", "ease-in-out"}, {"keyframes", {{{"t", 1}, {"x", 0.5}, {"y", 1}, {"smooth", true}}}}}},
  });
  const auto config = TovixAnimationConfig::fromJson(full);
  ASSERT_EQ(config.inputs->size(), 2u);
  EXPECT_EQ((*config.inputs)[0].defaultValue, ConditionValue(1.0));
  EXPECT_EQ((*config.inputs)[1].defaultValue, ConditionValue(true));
  const auto& condition = (*config.edges[0].conditions)[0];
  EXPECT_EQ(condition.op, "==");
  EXPECT_EQ(condition.value, ConditionValue(true));

  json expected = full;
  expected["edges"][0].erase("priority");
  expected["edges"][0]["conditions"][0] = {{"input", "behavior::working"}, {"op", "=="}, {"value", true}};
  EXPECT_EQ(config.toJson(), expected);
  EXPECT_EQ(TovixAnimationConfig::fromJson(config.toJson()).toJson(), expected);
}

TEST(TovixAnimationConfigTest, ConditionValueMismatchIsDescribed) {
  try {
    decodeConditionValue("1", "inputs[0].default");
    FAIL();
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.description(), "Expected Bool or Number");
    EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
  }
}

TovixAnimationEdge codecEdge(std::string id, bool hevc, std::vector<std::vector<std::string>> conditions = {},
                        std::optional<std::vector<std::vector<std::string>>> groups = {}) {
  TovixAnimationEdge edge;
  edge.id = std::move(id);
  if (hevc) edge.videos.hevc = "";
  auto toConditions = [](const std::vector<std::string>& inputs) {
    std::vector<TovixAnimationCondition> list;
    for (const auto& input : inputs) list.push_back({input});
    return list;
  };
  if (!conditions.empty()) edge.conditions = toConditions(conditions.front());
  if (groups) {
    edge.conditionGroups.emplace();
    for (const auto& group : *groups) edge.conditionGroups->push_back(toConditions(group));
  }
  return edge;
}

TEST(TovixAnimationConfigTest, MainLoopEdgePrefersUnconditionalClipsWithHevc) {
  using Groups = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::vector<TovixAnimationEdge> edges;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"empty", {}, std::nullopt},
      {"no hevc: first, even conditional", {codecEdge("a", false, {{"x"}}), codecEdge("b", false)}, "a"},
      {"unconditional hevc wins", {codecEdge("n", false), codecEdge("a", true, {{"x"}}), codecEdge("b", true)}, "b"},
      {"all hevc conditional: first hevc",
       {codecEdge("n", false), codecEdge("a", true, {{"x"}}), codecEdge("b", true, {{"y"}})},
       "a"},
      {"one empty group beats conditions",
       {codecEdge("a", true, {{"x"}}), codecEdge("b", true, {{"x"}}, Groups{{}})},
       "b"},
      {"empty and non-empty group is conditional",
       {codecEdge("a", true, {}, Groups{{}, {"x"}}), codecEdge("b", true)},
       "b"},
      {"empty group list leaves conditions", {codecEdge("a", true, {{"x"}}, Groups{}), codecEdge("b", true)}, "b"},
  };
  for (const auto& c : cases) {
    const auto picked = TovixAnimationConfig::mainLoopEdge(c.edges);
    EXPECT_EQ(picked ? std::optional(picked->id) : std::nullopt, c.expected) << c.name;
  }
}

TEST(TovixAnimationConfigTest, CanonicalInitialLoopIsALoopOfTheInitialNodeOntoItself) {
  auto config = TovixAnimationConfig::fromJson(configJson());
  config.initialNode = "ghost";
  EXPECT_FALSE(config.canonicalInitialLoopEdge());

  auto loop = [](std::string id, std::string source, std::string target, bool isLoop) {
    TovixAnimationEdge edge;
    edge.id = std::move(id);
    edge.source = std::move(source);
    edge.target = std::move(target);
    edge.isLoop = isLoop;
    edge.videos.hevc = "https://cdn/" + edge.id;
    return edge;
  };
  config.edges = {loop("any", "*", "ghost", true), loop("leave", "ghost", "a", true),
                  loop("notLoop", "ghost", "ghost", false), loop("rest", "ghost", "ghost", true)};
  EXPECT_EQ(config.canonicalInitialLoopEdge()->id, "rest");
}

}  // namespace
}  // namespace tovix::mascot
