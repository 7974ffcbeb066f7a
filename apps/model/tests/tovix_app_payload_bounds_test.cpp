#include "apps/model/tovix_app_payload_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/surface_layout/tovix_app_diagnostic.h"
#include "platform/json_reader.h"

namespace tovix::apps {
namespace {

namespace Bounds = TovixAppPayloadBounds;
using agents::AnyCodable;
using nlohmann::json;

std::string repeated(std::string_view unit, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// A value nested inside `levels` objects, each under the key "k".
json nestedInObjects(json innermost, int levels) {
  for (int i = 0; i < levels; ++i) innermost = json{{"k", innermost}};
  return innermost;
}

AnyCodable::Map props(const json& object) { return AnyCodable::mapFromJson(object); }

TEST(TovixAppPayloadBoundsTest, IdentifierRules) {
  struct Case {
    std::string text;
    std::size_t limit;
    bool valid;
  };
  const std::vector<Case> cases = {
      {repeated("a", 64), 64, true},
      {repeated("a", 65), 64, false},
      {"", 64, false},
      {"__tovix", 64, false},
      {"__tovixAnything", 64, false},
      {"__tovi", 64, true},
      {"_tovix.x", 64, true},
      {"tovix.speech", 64, true},
      {"a-b_c:d.E9", 64, true},
      {"has space", 64, false},
      {"a/b", 64, false},
      {"caf\xC3\xA9", 64, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Bounds::isValidSharedIdentifier(c.text, c.limit), c.valid);
  }
  EXPECT_TRUE(Bounds::isValidDedupeKey(repeated("k", 64)));
  EXPECT_FALSE(Bounds::isValidDedupeKey(repeated("k", 65)));
  EXPECT_TRUE(Bounds::isValidStorageKey(repeated("k", 80)));
  EXPECT_FALSE(Bounds::isValidStorageKey(repeated("k", 81)));
  EXPECT_FALSE(Bounds::isValidStorageKey("__tovix.state"));
}

TEST(TovixAppPayloadBoundsTest, SurfacePropsShape) {
  json keys64 = json::object();
  for (int i = 0; i < 64; ++i) keys64["k" + std::to_string(i)] = i;
  json keys65 = keys64;
  keys65["extra"] = 0;
  const json emoji = json{{"s", repeated("\xF0\x9F\x98\x80", 1000)}};  // 4000 bytes, 1000 characters
  struct Case {
    const char* name;
    json object;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"empty", json::object(), true},
      {"64 keys", keys64, true},
      {"65 keys", keys65, false},
      {"50 elements", json{{"a", json(std::vector<int>(50, 1))}}, true},
      {"51 elements", json{{"a", json(std::vector<int>(51, 1))}}, false},
      {"1000 characters", json{{"s", repeated("x", 1000)}}, true},
      {"1001 characters", json{{"s", repeated("x", 1001)}}, false},
      {"1000 emoji", emoji, true},
      {"1001 emoji", json{{"s", repeated("\xF0\x9F\x98\x80", 1001)}}, false},
      {"number at depth 6", nestedInObjects(1, 6), true},
      {"number at depth 7", nestedInObjects(1, 7), false},
      {"empty object at depth 6", nestedInObjects(json::object(), 6), true},
      {"empty array at depth 7", nestedInObjects(json::array(), 7), false},
      {"key of 5000 characters", json{{repeated("k", 5000), 1}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Bounds::isValidSurfaceProps(props(c.object)), c.valid);
  }
}

TEST(TovixAppPayloadBoundsTest, SurfacePropsEncodedSizeCountsEscapedSlashes) {
  // {"s":"…"} is 8 bytes around the text.
  const auto withText = [](std::string text) { return props(json{{"s", text}}); };
  EXPECT_EQ(Bounds::jsonByteCount(withText("a/b")), 12u);

  // Strings are limited to 1000 characters, so reach 16384 bytes with many members.
  json big = json::object();
  for (int i = 0; i < 16; ++i) big["k" + std::to_string(i)] = repeated("x", 1000);
  const auto base = *Bounds::jsonByteCount(props(big));
  big["pad"] = repeated("x", 16384 - base - 9);  // ,"pad":"" adds 9 bytes
  ASSERT_EQ(Bounds::jsonByteCount(props(big)), 16384u);
  EXPECT_TRUE(Bounds::isValidSurfaceProps(props(big)));
  big["pad"] = big["pad"].get<std::string>() + "x";
  EXPECT_FALSE(Bounds::isValidSurfaceProps(props(big)));
}

TEST(TovixAppPayloadBoundsTest, UnencodableValuesHaveNoByteCountAndFail) {
  const AnyCodable::Map infinite{{"n", AnyCodable(std::numeric_limits<double>::infinity())}};
  EXPECT_EQ(Bounds::jsonByteCount(infinite), std::nullopt);
  EXPECT_FALSE(Bounds::isValidSurfaceProps(infinite));
  const AnyCodable::Map brokenText{{"s", AnyCodable(std::string("\xFF\xFE"))}};
  EXPECT_FALSE(Bounds::isValidSurfaceProps(brokenText));
}

TEST(TovixAppPayloadBoundsTest, ActionPayloadsMayBeBareScalars) {
  EXPECT_TRUE(Bounds::isValidActionPayload(AnyCodable(repeated("x", 1000))));
  EXPECT_FALSE(Bounds::isValidActionPayload(AnyCodable(repeated("x", 1001))));
  EXPECT_TRUE(Bounds::isValidActionPayload(AnyCodable(true)));
  EXPECT_FALSE(Bounds::isValidActionPayload(AnyCodable::fromJson(nestedInObjects(1, 7))));
}

TEST(TovixAppPayloadBoundsTest, StoredValues) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const std::string eightArrays = repeated("[", 8) + "1" + repeated("]", 8);
  const std::string nineArrays = repeated("[", 9) + "1" + repeated("]", 9);
  std::string manyNumbers = "[1";
  for (int i = 1; i < 5000; ++i) manyNumbers += ",1";
  manyNumbers += "]";
  const std::vector<Case> cases = {
      {"bare number", "42", true},
      {"bare string", "\"hi\"", true},
      {"null", "null", true},
      {"not JSON", "{nope", false},
      {"number at depth 8", eightArrays, true},
      {"number at depth 9", nineArrays, false},
      {"5000 numbers", manyNumbers, true},
      {"16385 bytes", "\"" + repeated("x", 16383) + "\"", false},
      {"16384 bytes", "\"" + repeated("x", 16382) + "\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Bounds::isValidStorageValue(c.bytes), c.valid);
  }
}

TEST(TovixAppDiagnosticTest, TextFormAndJsonWithAndWithoutSuggestion) {
  TovixAppDiagnostic diagnostic{.code = "invalid_surface_id",
                                .file = "water.nativeSurfaces",
                                .field = "surfaces.card",
                                .message = "Surface id must be a stable identifier."};
  EXPECT_EQ(
      diagnostic.description(),
      "[error] invalid_surface_id - water.nativeSurfaces:surfaces.card - Surface id must be a stable identifier.");
  EXPECT_FALSE(json(diagnostic.toJson()).contains("suggestion"));
  EXPECT_EQ(TovixAppDiagnostic::fromJson(json(diagnostic.toJson())), diagnostic);

  auto warning = diagnostic;
  warning.severity = TovixAppDiagnosticSeverity::warning;
  warning.suggestion = "Use letters.";
  EXPECT_EQ(warning.description(),
            "[warning] invalid_surface_id - water.nativeSurfaces:surfaces.card - Surface id must be a stable "
            "identifier. - Suggestion: Use letters.");
  EXPECT_EQ(TovixAppDiagnostic::fromJson(json(warning.toJson())), warning);

  EXPECT_EQ(TovixAppDiagnosticSet({diagnostic, warning}).description(),
            diagnostic.description() + "\n" + warning.description());
  EXPECT_EQ(TovixAppDiagnosticSet({}).description(), "");

  auto badSeverity = json(diagnostic.toJson());
  badSeverity["severity"] = "Error";
  EXPECT_THROW(TovixAppDiagnostic::fromJson(badSeverity), platform::DecodingError);
  auto missingField = json(diagnostic.toJson());
  missingField.erase("field");
  EXPECT_THROW(TovixAppDiagnostic::fromJson(missingField), platform::DecodingError);
}

}  // namespace
}  // namespace tovix::apps
