#include "agents/payload_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tovix::agents {
namespace {

using Json = nlohmann::json;

AnyCodable::Map mapOf(const char* text) { return AnyCodable::mapFromJson(Json::parse(text)); }

TEST(PayloadLookup, IntegerReadsIntegersTruncatedNumbersAndDecimalText) {
  struct Case {
    const char* value;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"42", 42},
      {"-42", -42},
      {"9223372036854775807", 9223372036854775807},
      {"7.9", 7},
      {"-7.9", -7},
      {"0.5", 0},
      {"1e3", 1000},
      {"1e19", std::nullopt},  // beyond 64 bits
      {"-1e300", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {R"("12")", 12},
      {R"("+12")", 12},
      {R"("-12")", -12},
      {R"("-9223372036854775808")", -9223372036854775807 - 1},
      {R"("9223372036854775808")", std::nullopt},
      {R"("12a")", std::nullopt},
      {R"(" 12")", std::nullopt},
      {R"("12 ")", std::nullopt},
      {R"("1.5")", std::nullopt},
      {R"("")", std::nullopt},
      {R"("+")", std::nullopt},
      {R"("-")", std::nullopt},
      {R"("+-1")", std::nullopt},
      {R"("--1")", std::nullopt},
      {R"("0x10")", std::nullopt},
      {"true", std::nullopt},
      {"null", std::nullopt},
      {"[1]", std::nullopt},
      {R"({"n":1})", std::nullopt},
  };
  for (const Case& c : cases) {
    const AnyCodable::Map payload{{"n", AnyCodable::fromJson(Json::parse(c.value))}};
    EXPECT_EQ(PayloadLookup(payload).integer("n"), c.expected) << c.value;
  }
  const AnyCodable::Map empty;
  EXPECT_EQ(PayloadLookup(empty).integer("n"), std::nullopt);
}

TEST(PayloadLookup, StringAndObjectTakeOnlyTheirOwnShape) {
  const AnyCodable::Map payload = mapOf(R"({"s":"text","n":1,"o":{"k":[true]},"a":[1],"z":null})");
  const PayloadLookup lookup(payload);
  EXPECT_EQ(lookup.string("s"), "text");
  EXPECT_EQ(lookup.string("n"), std::nullopt);
  EXPECT_EQ(lookup.string("z"), std::nullopt);
  EXPECT_EQ(lookup.string("missing"), std::nullopt);
  ASSERT_TRUE(lookup.object("o").has_value());
  EXPECT_EQ(toJson(*lookup.object("o")), Json::parse(R"({"k":[true]})"));
  EXPECT_EQ(lookup.object("a"), std::nullopt);
  EXPECT_EQ(lookup.object("s"), std::nullopt);
  EXPECT_EQ(lookup.object("z"), std::nullopt);
}

TEST(PayloadLookup, WrappedTakesAnyPresentValueNullIncluded) {
  const AnyCodable::Map payload = mapOf(R"({"s":"text","o":{"k":1},"z":null})");
  const PayloadLookup lookup(payload);
  for (const char* key : {"s", "o", "z"}) {
    const auto wrapped = lookup.wrapped(key, "output");
    ASSERT_TRUE(wrapped.has_value()) << key;
    EXPECT_EQ(toJson(*wrapped), (Json{{"output", payload.at(key).json()}})) << key;
  }
  EXPECT_EQ(lookup.wrapped("missing", "output"), std::nullopt);
}

}  // namespace
}  // namespace tovix::agents
