#include "agents/open_code_interaction_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

constexpr std::string_view kQuestionBody = R"json({
  "kind": "question", "request_id": "que_1", "session_id": "ses_1", "cwd": "/work", "version": "1.18.18",
  "shell_pid": 77,
  "questions": [
    {"question": "Which color?", "header": "Color", "options": [{"label": "red", "description": "warm"},
     {"label": "blue"}], "multiple": true, "custom": false},
    {"question": "Why?", "options": [], "multiple": null}
  ]
})json";

constexpr std::string_view kPermissionBody = R"json({
  "kind": "permission", "request_id": "per_1", "permission": "edit", "patterns": ["src/*.ts"],
  "metadata": {"filepath": "src/a.ts", "diff": "+1"}, "always": ["src/*"]
})json";

TEST(OpenCodeInteractionRequest, DecodesAQuestionRequest) {
  const OpenCodeInteractionRequest request = OpenCodeInteractionRequest::decode(kQuestionBody);
  EXPECT_EQ(request.kind, OpenCodeInteractionRequest::Kind::question);
  EXPECT_EQ(request.requestId, "que_1");
  EXPECT_EQ(request.sessionId, "ses_1");
  EXPECT_EQ(request.cwd, "/work");
  EXPECT_EQ(request.version, "1.18.18");
  EXPECT_EQ(request.shellPid, 77);
  ASSERT_TRUE(request.questions.has_value());
  ASSERT_EQ(request.questions->size(), 2u);
  const OpenCodeQuestion& first = (*request.questions)[0];
  EXPECT_EQ(first.question, "Which color?");
  EXPECT_EQ(first.header, "Color");
  ASSERT_EQ(first.options.size(), 2u);
  EXPECT_EQ(first.options[0].label, "red");
  EXPECT_EQ(first.options[0].description, "warm");
  EXPECT_EQ(first.options[1].label, "blue");
  EXPECT_EQ(first.options[1].description, std::nullopt);
  EXPECT_EQ(first.multiple, true);
  EXPECT_EQ(first.custom, false);
  const OpenCodeQuestion& second = (*request.questions)[1];
  EXPECT_EQ(second.header, std::nullopt);
  EXPECT_TRUE(second.options.empty());
  EXPECT_EQ(second.multiple, std::nullopt);  // null is the same as absent
  EXPECT_EQ(request.permission, std::nullopt);
  EXPECT_EQ(request.metadata, std::nullopt);
}

TEST(OpenCodeInteractionRequest, DecodesAPermissionRequest) {
  const OpenCodeInteractionRequest request = OpenCodeInteractionRequest::decode(kPermissionBody);
  EXPECT_EQ(request.kind, OpenCodeInteractionRequest::Kind::permission);
  EXPECT_EQ(request.requestId, "per_1");
  EXPECT_EQ(request.permission, "edit");
  EXPECT_EQ(request.patterns, (Strings{"src/*.ts"}));
  EXPECT_EQ(request.always, (Strings{"src/*"}));
  ASSERT_TRUE(request.metadata.has_value());
  EXPECT_EQ(toJson(*request.metadata), Json::parse(R"({"filepath":"src/a.ts","diff":"+1"})"));
  EXPECT_EQ(request.questions, std::nullopt);
}

TEST(OpenCodeInteractionRequest, WritesTheSameKeysLeavingOutAbsentFields) {
  Json expectedQuestion = Json::parse(kQuestionBody);
  expectedQuestion["questions"][1].erase("multiple");  // null was read as absent
  EXPECT_EQ(Json(OpenCodeInteractionRequest::decode(kQuestionBody).toJson()), expectedQuestion);
  EXPECT_EQ(Json(OpenCodeInteractionRequest::decode(kPermissionBody).toJson()), Json::parse(kPermissionBody));
  EXPECT_EQ(OpenCodeInteractionRequest::decode(R"({"kind":"permission","request_id":"p"})").toJson().dump(),
            R"({"kind":"permission","request_id":"p"})");
}

TEST(OpenCodeInteractionRequest, RejectsBodiesThatBreakTheContract) {
  const char* bodies[] = {
      "",
      "[]",
      "text",
      R"({"request_id":"r"})",
      R"({"kind":"prompt","request_id":"r"})",
      R"({"kind":"Question","request_id":"r"})",
      R"({"kind":"question"})",
      R"({"kind":"question","request_id":null})",
      R"({"kind":"question","request_id":7})",
      R"({"kind":"question","request_id":"r","shell_pid":"123"})",
      R"({"kind":"question","request_id":"r","version":1.18})",
      R"({"kind":"question","request_id":"r","questions":{}})",
      R"({"kind":"question","request_id":"r","questions":["Why?"]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q"}]})",
      R"({"kind":"question","request_id":"r","questions":[{"options":[]}]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[{"description":"d"}]}]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[{"label":1}]}]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[],"multiple":"yes"}]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[],"custom":1}]})",
      R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[],"header":false}]})",
      R"({"kind":"permission","request_id":"r","patterns":[1]})",
      R"({"kind":"permission","request_id":"r","always":"src/*"})",
      R"({"kind":"permission","request_id":"r","metadata":[]})",
  };
  for (const char* body : bodies)
    EXPECT_THROW(OpenCodeInteractionRequest::decode(body), platform::DecodingError) << body;
}

TEST(OpenCodeInteractionRequest, ErrorInsideAQuestionNamesItsPath) {
  try {
    OpenCodeInteractionRequest::decode(
        R"({"kind":"question","request_id":"r","questions":[{"question":"q","options":[]},
            {"question":"q2","options":[{"label":"a"},{"label":2}]}]})");
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.codingPath(), "questions[1].options[1].label");
  }
}

}  // namespace
}  // namespace tovix::agents
