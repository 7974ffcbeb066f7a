#include "platform/json_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tovix::platform {
namespace {

using Json = nlohmann::json;

// nlohmann's own parser is the reference: the same text must be accepted or
// refused alike, and give the same value, down to the number types.
void expectSameAsNlohmann(const std::string& text) {
  const Json reference = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  JsonSyntaxError error;
  const auto parsed = parseJsonStrict(text, &error);
  ASSERT_EQ(parsed.has_value(), !reference.is_discarded()) << "text: " << text << " / " << error.reason;
  if (!parsed) return;
  EXPECT_EQ(*parsed, reference) << text;
  EXPECT_EQ(parsed->dump(), reference.dump()) << text;  // same types: 1 and 1.0 print apart
}

const std::vector<std::string>& corpus() {
  static const std::vector<std::string> texts = {
      R"({"hook_event_name":"PreToolUse","tool_input":{"content":"line\n\t\"quoted\" \\ /","n":[1,-2,3.5]}})",
      R"([true,false,null,0,-0,-0.0,1e2,1E-2,2.5e+3,123456789012345678901234567890])",
      R"({"a":{"b":{"c":[[],{},[{}],""]}},"a":2})",
      R"("\u00e9\u4e2d\ud83d\ude00\u0000\/\b\f\r")",
      "\xEF\xBB\xBF{\"bom\":1}",
      "  \r\n\t[ 1 , 2 ]  \n",
      R"(["é中😀", "\u20AC"])",
      R"([9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809])",
      R"([18446744073709551615,18446744073709551616,1e308,1e-400,-1e-400,4.9e-324,1.7976931348623157e308])",
      "1e400",
      "-1e400",
      "[01]",
      "[1.]",
      "[.5]",
      "[-]",
      "[+1]",
      "[1e]",
      "[1,]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "{1:2}",
      "[\"\\x\"]",
      "[\"\\ud800\"]",
      "[\"\\udc00\"]",
      "[\"\\ud800\\u0041\"]",
      "[\"\\u12\"]",
      "[\"tab\there\"]",
      "[\"\xC0\xAF\"]",
      "[\"\xED\xA0\x80\"]",
      "[\"\xF4\x90\x80\x80\"]",
      "[\"\xE2\x82\"]",
      "[tru]",
      "nul",
      "",
      "   ",
      "[1] [2]",
      "\xEF\xBB",
      "{\"a\":[1,2,{\"b\":null}],\"c\":\"d\"}x",
  };
  return texts;
}

TEST(ParseJsonStrict, AcceptsAndBuildsExactlyWhatNlohmannDoes) {
  for (const std::string& text : corpus()) expectSameAsNlohmann(text);
}

TEST(ParseJsonStrict, AgreesWithNlohmannOnMutatedText) {
  std::mt19937 random(20240501);
  const std::string alphabet = "{}[]\",:\\/ \n0123456789-+.eEtrufalsn\x7F\xC3\xA9\xED\xF0\x01u";
  for (const std::string& seed : corpus()) {
    for (int round = 0; round < 300; ++round) {
      std::string text = seed;
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
          case 0: text[at] = alphabet[random() % alphabet.size()]; break;
          case 1: text.erase(at, 1); break;
          default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        }
      }
      expectSameAsNlohmann(text);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(ParseJsonStrict, RefusesNestingDeeperThanTheLimitWithoutRecursing) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(parseJsonStrict(nested(kMaxJsonDepth)).has_value());
  JsonSyntaxError error;
  EXPECT_FALSE(parseJsonStrict(nested(kMaxJsonDepth + 1), &error).has_value());
  EXPECT_EQ(error.reason, "nested too deeply");
  EXPECT_EQ(error.offset, kMaxJsonDepth);
  // Far deeper text is refused at the limit too, long before its end.
  EXPECT_FALSE(parseJsonStrict(std::string(1'000'000, '[')).has_value());
}

TEST(ParseJsonStrict, RefusesANulByteAfterTheValueThatNlohmannTakesForTheEnd) {
  using namespace std::string_literals;
  for (const std::string& text : {"0\0"s, "[1] \0 junk"s, "{\"a\":\"b\"}\0"s}) {
    ASSERT_FALSE(Json::parse(text, nullptr, /*allow_exceptions=*/false).is_discarded()) << text;
    JsonSyntaxError error;
    EXPECT_FALSE(parseJsonStrict(text, &error).has_value()) << text;
    EXPECT_EQ(error.reason, "unexpected text after the value") << text;
    EXPECT_EQ(error.offset, text.find('\0')) << text;
  }
}

TEST(ParseJsonStrict, ReportsWhereAndWhyItStopped) {
  JsonSyntaxError error;
  EXPECT_FALSE(parseJsonStrict(R"({"a": "x)", &error).has_value());
  EXPECT_EQ(error.reason, "unterminated string");
  EXPECT_EQ(error.offset, 8u);  // the end of the text
  EXPECT_FALSE(parseJsonStrict("[1, 2 3]", &error).has_value());
  EXPECT_EQ(error.reason, "expected ',' or ']'");
  EXPECT_EQ(error.offset, 6u);
}

}  // namespace
}  // namespace tovix::platform
