#include "engine/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace tovix::engine {
namespace {

// Reads one whole value of any kind, as a skipped value is read.
std::string skip_error(const std::string& text) {
  try {
    JsonReader reader(text);
    reader.skip();
    reader.end();
    return "ok";
  } catch (const JsonError& error) {
    return error.what();
  }
}

TEST(JsonReader, SyntaxErrorsNameTheFaultAndWhereItIs) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  \n ", "EOF while parsing a value at line 2 column 1"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"[tru]", "expected ident at line 1 column 5"},
      {"[nul", "EOF while parsing a value at line 1 column 4"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"1.e3", "invalid number at line 1 column 3"},
      {"[1e]", "invalid number at line 1 column 4"},
      {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12g4\"", "invalid escape at line 1 column 6"},
      {"\"\\ud800x\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\udc00\"", "lone trailing surrogate in hex escape at line 1 column 7"},
      {"\"caf\xc3\"", "invalid UTF-8 in string at line 1 column 5"},
      {"\"\xed\xa0\x80\"", "invalid UTF-8 in string at line 1 column 2"},  // an encoded surrogate
      {"\"open", "EOF while parsing a string at line 1 column 5"},
      {"[1, 2", "EOF while parsing a list at line 1 column 5"},
      {"{\"a\": 1", "EOF while parsing an object at line 1 column 7"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"[1}", "expected `,` or `]` at line 1 column 3"},
      {"{\n  \"a\": [1,\n    2,,]\n}", "expected value at line 3 column 7"},
      {"@", "expected value at line 1 column 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(skip_error(c.text), c.error) << c.text;
}

TEST(JsonReader, SkipsWellFormedValuesOfAnyDepthWithoutRecursion) {
  const std::size_t depth = 1'000'000;
  EXPECT_EQ(skip_error(std::string(depth, '[') + std::string(depth, ']')), "ok");
  std::string objects;
  for (std::size_t i = 0; i < depth; ++i) objects += "{\"k\":";
  objects += "[true, false, null, -1.5e-3, \"\\u00e9\"]" + std::string(depth, '}');
  EXPECT_EQ(skip_error(objects), "ok");
  EXPECT_EQ(skip_error(std::string(depth, '[') + std::string(depth - 1, ']') + "}"),
            "expected `,` or `]` at line 1 column " + std::to_string(2 * depth));
}

TEST(JsonReader, DecodesStringsWithAndWithoutEscapes) {
  JsonReader reader(R"(["plain", "a\u00e9\ud83d\ude00\n\"\\\/\t", "caf)" "\xc3\xa9" R"("])");
  reader.begin_array();
  ASSERT_TRUE(reader.next_element(true));
  EXPECT_EQ(reader.string(), "plain");
  ASSERT_TRUE(reader.next_element(false));
  EXPECT_EQ(reader.string(), "a\xc3\xa9\xf0\x9f\x98\x80\n\"\\/\t");
  ASSERT_TRUE(reader.next_element(false));
  EXPECT_EQ(reader.string(), "caf\xc3\xa9");
  EXPECT_FALSE(reader.next_element(false));
}

TEST(JsonReader, ReadsNumbersAsDoubles) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {{"0", 0.0},        {"-0.5e1", -5.0}, {"1E+2", 100.0},          {"9007199254740993", 9007199254740992.0},
               {"1e-400", 0.0},   {"0.1", 0.1},     {"123.456e-2", 1.23456}};
  for (const auto& c : cases) {
    JsonReader reader(c.text);
    EXPECT_EQ(reader.number(), c.value) << c.text;
  }
  JsonReader too_large("[-1e400]");
  too_large.begin_array();
  too_large.next_element(true);
  try {
    too_large.number();
    FAIL() << "out of range";
  } catch (const JsonError& error) {
    EXPECT_STREQ(error.what(), "number out of range at line 1 column 7");
  }
}

TEST(JsonReader, InvalidTypeDescribesWhatItFound) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"null", "invalid type: null, expected a string at line 1 column 4"},
      {"true", "invalid type: boolean `true`, expected a string at line 1 column 4"},
      {"12", "invalid type: integer `12`, expected a string at line 1 column 2"},
      {"-1.5e2", "invalid type: floating point `-1.5e2`, expected a string at line 1 column 6"},
      {" [1]", "invalid type: sequence, expected a string at line 1 column 2"},
      {"{\"a\":1}", "invalid type: map, expected a string at line 1 column 1"},
  };
  for (const auto& c : cases) {
    try {
      JsonReader(c.text).string();
      ADD_FAILURE() << c.text << " was read as a string";
    } catch (const JsonError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
  try {
    JsonReader("\"2\"").number();
    ADD_FAILURE();
  } catch (const JsonError& error) {
    EXPECT_STREQ(error.what(), "invalid type: string \"2\", expected a 64-bit float at line 1 column 3");
  }
}

}  // namespace
}  // namespace tovix::engine
