#include "diagnostics/tovix_timeline_value.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <map>
#include <vector>

namespace tovix::diagnostics {
namespace {

using Value = TovixTimelineValue;

struct Unconvertible {};

TEST(TimelineValueJsonSafeTest, ConvertsEachKindAndLeavesOutWhatHasNoJsonForm) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::pair<std::any, std::optional<Value>> cases[] = {
      {nullptr, Value()},
      {true, Value(true)},
      {42, Value(42)},
      {42L, Value(42)},
      {1.25, Value(1.25)},
      {1.5F, Value(1.5)},
      {infinity, std::nullopt},
      {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
      {std::string("text"), Value("text")},
      {std::vector<std::string>{"a", "b"}, Value(Value::Strings{"a", "b"})},
      {std::vector<std::any>{std::string("a"), 1, Unconvertible{}}, Value(Value::Array{Value("a"), Value(1)})},
      {std::map<std::string, std::any>{{"x", infinity}}, Value(Value::Object{})},
      {std::map<std::string, std::any>{{"n", 1}, {"nested", std::vector<std::any>{false}}},
       Value(Value::Object{{"n", Value(1)}, {"nested", Value(Value::Array{Value(false)})}})},
      {Unconvertible{}, std::nullopt},
  };
  int index = 0;
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(Value::jsonSafe(input), expected) << "case " << index;
    ++index;
  }
}

TEST(TimelineValueJsonSafeTest, JsonFormFollowsTheCases) {
  const Value value(Value::Object{{"b", Value(Value::Array{Value(1), Value(nullptr), Value(Value::Strings{"s"})})},
                                  {"a", Value(0.5)}});
  EXPECT_EQ(value.toJson().dump(), R"({"a":0.5,"b":[1,null,["s"]]})");
}

}  // namespace
}  // namespace tovix::diagnostics
