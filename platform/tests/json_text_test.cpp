#include "platform/json_text.h"

#include <gtest/gtest.h>

namespace tovix::platform {
namespace {

TEST(JsonText, CompactTextKeepsDeclaredOrderWithoutSpaces) {
  nlohmann::ordered_json value = nlohmann::ordered_json::object();
  value["zeta"] = 1;
  value["alpha"] = {{"y", "a b"}, {"x", nlohmann::ordered_json::array({true, nullptr, 1.5})}};
  EXPECT_EQ(compactText(value), R"({"zeta":1,"alpha":{"y":"a b","x":[true,null,1.5]}})");
}

TEST(JsonText, CanonicalTextSortsEveryObjectAndIgnoresInputOrder) {
  const auto first = parseOrderedJson(R"({"b": {"d": 1, "c": [{"z": 0, "a": 0}]}, "a": "x", "B": 2})").value();
  const auto second = parseOrderedJson(R"({"B": 2, "a": "x", "b": {"c": [{"a": 0, "z": 0}], "d": 1}})").value();
  EXPECT_EQ(canonicalText(first), R"({"B":2,"a":"x","b":{"c":[{"a":0,"z":0}],"d":1}})");
  EXPECT_EQ(canonicalText(first), canonicalText(second));
  EXPECT_EQ(canonicalText(nlohmann::json(first)), canonicalText(first));
}

TEST(JsonText, InvalidUtf8IsReplacedRatherThanThrown) {
  const nlohmann::json value = std::string("a\xff" "b");
  EXPECT_EQ(compactText(value), "\"a\xEF\xBF\xBD" "b\"");
}

TEST(JsonText, ParsingGivesNothingForNonJson) {
  EXPECT_FALSE(parseJson("{\"a\":"));
  EXPECT_FALSE(parseJson(""));
  EXPECT_FALSE(parseOrderedJson("[1,]"));
  const auto parsed = parseOrderedJson(R"({"b":1,"a":2})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->begin().key(), "b");
}

}  // namespace
}  // namespace tovix::platform
