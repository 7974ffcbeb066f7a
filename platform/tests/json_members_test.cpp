#include "platform/json_members.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tovix::platform {
namespace {

enum class Shading { light, dark };
constexpr auto kShadeJsonNames = enumNames<Shading>({{Shading::light, "light"}, {Shading::dark, "dark"}});

struct Leaf {
  std::string name;
  std::optional<double> weight;

  static Leaf fromJson(const nlohmann::json& json, const std::string& codingPath);
  nlohmann::json toJson() const;
};

struct Tree {
  std::int64_t age = 0;
  std::optional<bool> evergreen;
  std::vector<Leaf> leaves;
  std::optional<std::map<std::string, Leaf>> named;

  static Tree fromJson(const nlohmann::json& json, const std::string& codingPath);
  nlohmann::json toJson() const;
};

constexpr auto kLeafMembers = std::tuple{JsonMember("name", &Leaf::name), JsonMember("weight", &Leaf::weight)};
constexpr auto kTreeMembers = std::tuple{JsonMember("age", &Tree::age), JsonMember("evergreen", &Tree::evergreen),
                                         JsonMember("leaves", &Tree::leaves), JsonMember("named", &Tree::named)};

Leaf Leaf::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return readJsonMembers(json, codingPath, kLeafMembers);
}
nlohmann::json Leaf::toJson() const { return writeJsonMembers(*this, kLeafMembers); }
Tree Tree::fromJson(const nlohmann::json& json, const std::string& codingPath) {
  return readJsonMembers(json, codingPath, kTreeMembers);
}
nlohmann::json Tree::toJson() const { return writeJsonMembers(*this, kTreeMembers); }

TEST(JsonMembersTest, AMemberTableReadsAndWritesTheSameKeysAndLeavesAbsentOptionalsOut) {
  const auto text = nlohmann::json::parse(
      R"({"age": 40, "leaves": [{"name": "a", "weight": 0.5}, {"name": "b"}], "named": {"top": {"name": "c"}}})");
  const Tree tree = Tree::fromJson(text, "");
  EXPECT_EQ(tree.age, 40);
  EXPECT_FALSE(tree.evergreen);
  ASSERT_EQ(tree.leaves.size(), 2u);
  EXPECT_EQ(tree.leaves[0].weight, 0.5);
  EXPECT_EQ(tree.named->at("top").name, "c");
  EXPECT_EQ(tree.toJson(), text) << "no null is written for an absent optional";
  EXPECT_EQ(Tree::fromJson(nlohmann::json::parse(R"({"age": 1, "leaves": [], "evergreen": null})"), "").toJson(),
            nlohmann::json::parse(R"({"age": 1, "leaves": []})"));
}

TEST(JsonMembersTest, FailuresNameTheKindAndThePathOfTheBadValue) {
  using Kind = DecodingError::Kind;
  const struct {
    const char* text;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"leaves": []})", Kind::keyNotFound, "tree.age"},
      {R"({"age": null, "leaves": []})", Kind::valueNotFound, "tree.age"},
      {R"({"age": 1.5, "leaves": []})", Kind::typeMismatch, "tree.age"},
      {R"({"age": 1, "leaves": [{"name": "a"}, {"weight": 1}]})", Kind::keyNotFound, "tree.leaves[1].name"},
      {R"({"age": 1, "leaves": [], "named": {"x": {"name": 3}}})", Kind::typeMismatch, "tree.named.x.name"},
      {R"({"age": 1, "leaves": {}})", Kind::typeMismatch, "tree.leaves"},
  };
  for (const auto& c : cases) {
    try {
      Tree::fromJson(nlohmann::json::parse(c.text), "tree");
      ADD_FAILURE() << c.text;
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text;
      EXPECT_EQ(error.codingPath(), c.path) << c.text;
    }
  }
}

TEST(JsonMembersTest, CasesAreReadAndWrittenByTheirNamesOnly) {
  const auto json = nlohmann::json::parse(R"({"shade": "dark", "other": "dusk"})");
  const JsonObjectReader reader(json, "paint");
  EXPECT_EQ(requiredCase(reader, "shade", kShadeJsonNames), Shading::dark);
  EXPECT_EQ(optionalCase(reader, "missing", kShadeJsonNames), std::nullopt);
  try {
    optionalCase(reader, "other", kShadeJsonNames);
    ADD_FAILURE();
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.codingPath(), "paint.other");
  }
  nlohmann::ordered_json written = nlohmann::ordered_json::object();
  putCase(written, "shade", std::optional(Shading::light), kShadeJsonNames);
  putCase(written, "none", std::optional<Shading>(), kShadeJsonNames);
  EXPECT_EQ(written.dump(), R"({"shade":"light"})");
}

}  // namespace
}  // namespace tovix::platform
