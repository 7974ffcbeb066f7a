#include "platform/json_encoder_text.h"

#include <gtest/gtest.h>

#include "platform/json_text.h"

namespace tovix::platform {
namespace {

TEST(JsonEncoderTextTest, SortsMembersAndEscapesSlashesOnly) {
  const auto value = nlohmann::json{{"z/key", "a/b"}, {"a", {1, "é"}}};
  EXPECT_EQ(encoderText(value), R"({"a":[1,"é"],"z\/key":"a\/b"})");
  EXPECT_EQ(encoderText(value, true), "{\n  \"a\": [\n    1,\n    \"é\"\n  ],\n  \"z\\/key\": \"a\\/b\"\n}");
  EXPECT_EQ(parseJson(encoderText(value, true)), value);
  EXPECT_EQ(encoderText(nlohmann::json("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

}  // namespace
}  // namespace tovix::platform
