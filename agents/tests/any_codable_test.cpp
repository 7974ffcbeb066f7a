#include "agents/any_codable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/json_parser.h"
#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;
using ValueKind = AnyCodable::Kind;

TEST(AnyCodable, ReadsEachJsonValueAsTheFirstKindThatFits) {
  struct Case {
    const char* text;
    ValueKind kind;
    std::optional<double> doubleValue;
  } cases[] = {
      {"null", ValueKind::null, std::nullopt},
      {"true", ValueKind::boolean, std::nullopt},  // a Boolean is never the integer 1
      {"false", ValueKind::boolean, std::nullopt},
      {"7", ValueKind::integer, 7.0},
      {"-3", ValueKind::integer, -3.0},
      {"9223372036854775807", ValueKind::integer, 9223372036854775807.0},
      {"-9223372036854775808", ValueKind::integer, -9223372036854775808.0},
      {"18446744073709551615", ValueKind::floatingPoint, 18446744073709551615.0},  // beyond int64: a double
      {"7.5", ValueKind::floatingPoint, 7.5},
      {"4.0", ValueKind::floatingPoint, 4.0},
      {"1e2", ValueKind::floatingPoint, 100.0},
      {"\"12\"", ValueKind::string, std::nullopt},  // digits in a string are no number
      {"[]", ValueKind::list, std::nullopt},
      {"{}", ValueKind::map, std::nullopt},
  };
  for (const auto& c : cases) {
    const AnyCodable value = AnyCodable::fromJson(Json::parse(c.text));
    EXPECT_EQ(value.kind(), c.kind) << c.text;
    EXPECT_EQ(value.doubleValue(), c.doubleValue) << c.text;
  }
}

TEST(AnyCodable, IntegerAboveInt64MaxNeverWrapsAround) {
  const AnyCodable value = AnyCodable::fromJson(Json::parse("18446744073709551615"));
  EXPECT_EQ(value.intValue(), std::nullopt);
  EXPECT_TRUE(value.toJson().is_number_float());

  EXPECT_EQ(AnyCodable(std::numeric_limits<std::uint64_t>::max()).kind(), ValueKind::floatingPoint);
  EXPECT_EQ(AnyCodable(std::uint64_t{42}).intValue(), 42);
  // A small non-negative integer, which nlohmann keeps unsigned, is a plain signed integer.
  EXPECT_TRUE(AnyCodable::fromJson(Json::parse("5")).json().is_number_integer());
  EXPECT_FALSE(AnyCodable::fromJson(Json::parse("5")).json().is_number_unsigned());
}

TEST(AnyCodable, NestedValuesRoundTripToTheSameJson) {
  const Json source = Json::parse(R"({"a":[1,null,{"b":[true,2.5,"x",-4]}],"c":{},"d":[[]],"e":"é"})");
  const AnyCodable value = AnyCodable::fromJson(source);
  EXPECT_EQ(value.toJson(), source);
  EXPECT_EQ(value.toJson().dump(), source.dump());

  const auto map = value.mapValue();
  ASSERT_TRUE(map.has_value());
  const auto list = map->at("a").listValue();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_TRUE((*list)[1].isNull());
  EXPECT_EQ(toJson(*list).dump(), R"([1,null,{"b":[true,2.5,"x",-4]}])");
}

TEST(AnyCodable, ValuesBuiltInCodeWriteTheirJson) {
  const AnyCodable value(AnyCodable::Map{
      {"list", AnyCodable(AnyCodable::List{nullptr, true, 3, 1.5, "s"})},
      {"name", std::string("pim")},
  });
  EXPECT_EQ(value.toJson().dump(), R"({"list":[null,true,3,1.5,"s"],"name":"pim"})");
  EXPECT_EQ(value.mapValue()->at("name").stringValue(), "pim");
}

TEST(AnyCodable, NonFiniteNumbersAreNeitherReadNorWritten) {
  const AnyCodable list(AnyCodable::List{1, std::nan("")});
  try {
    (void)list.toJson();
    FAIL() << "expected an encoding error";
  } catch (const platform::EncodingError& error) {
    EXPECT_EQ(error.description(), "Cannot encode AnyCodable");
    EXPECT_EQ(error.codingPath(), "[1]");
  }
  EXPECT_THROW((void)toJson(AnyCodable::Map{{"x", std::numeric_limits<double>::infinity()}}),
               platform::EncodingError);

  Json withInfinity = Json::object();
  withInfinity["a"] = Json::array({1, std::numeric_limits<double>::infinity()});
  try {
    (void)AnyCodable::fromJson(withInfinity, "tool_input");
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), platform::DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(error.description(), "Cannot decode AnyCodable");
    EXPECT_EQ(error.codingPath(), "tool_input.a[1]");
  }
  EXPECT_THROW((void)AnyCodable::fromJson(Json::binary({1, 2})), platform::DecodingError);
}

// Nested arrays `depth` deep, built without recursion.
Json nestedArrays(std::size_t depth) {
  Json root = Json::array();
  Json* innermost = &root;
  for (std::size_t i = 1; i < depth; ++i) {
    innermost->push_back(Json::array());
    innermost = &innermost->back();
  }
  return root;
}

TEST(AnyCodable, RefusesNestingDeeperThanTheJsonLimitInsteadOfOverflowingTheStack) {
  EXPECT_EQ(AnyCodable::fromJson(nestedArrays(platform::kMaxJsonDepth)).kind(), ValueKind::list);
  EXPECT_THROW((void)AnyCodable::fromJson(nestedArrays(platform::kMaxJsonDepth + 1)), platform::DecodingError);
  const Json deep = nestedArrays(50'000);
  EXPECT_THROW((void)AnyCodable::fromJson(deep), platform::DecodingError);
  EXPECT_THROW((void)AnyCodable::fromJson(Json(Json::object({{"k", nestedArrays(50'000)}}))),
               platform::DecodingError);
}

struct Task {
  std::string title;
  int priority = 0;
};

void to_json(Json& json, const Task& task) { json = {{"title", task.title}, {"priority", task.priority}}; }

void from_json(const Json& json, Task& task) {
  json.at("title").get_to(task.title);
  json.at("priority").get_to(task.priority);
}

struct Measurement {
  double value = 0;
};

void to_json(Json& json, const Measurement& m) { json = {{"value", m.value}}; }

TEST(AnyCodable, TypedRoundTripGivesNothingInsteadOfErrors) {
  const auto value = AnyCodable::fromEncodable(Task{"ship", 2});
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->toJson(), Json::parse(R"({"title":"ship","priority":2})"));
  const auto task = value->decoded<Task>();
  ASSERT_TRUE(task.has_value());
  EXPECT_EQ(task->title, "ship");
  EXPECT_EQ(task->priority, 2);

  const AnyCodable missingField(AnyCodable::Map{{"title", "ship"}});
  EXPECT_EQ(missingField.decoded<Task>().has_value(), false);
  EXPECT_EQ(AnyCodable(7).decoded<std::string>(), std::nullopt);
  EXPECT_EQ(AnyCodable(std::nan("")).decoded<double>(), std::nullopt);
  EXPECT_FALSE(AnyCodable::fromEncodable(Measurement{std::nan("")}).has_value());
}

TEST(AnyCodable, NestsInsideOtherJsonConversions) {
  const Json source = Json::parse(R"({"payload":{"k":[1,"v"]}})");
  const auto payload = source.at("payload").get<AnyCodable>();
  Json out;
  out["payload"] = payload;
  EXPECT_EQ(out, source);
}

}  // namespace
}  // namespace tovix::agents
