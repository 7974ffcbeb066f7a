#include "agents/open_code_event_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;

// Each string holds its own key name so that a field read from the wrong key
// shows.
constexpr std::string_view kFullOpenCodeBody = R"json({
  "event": "event", "session_id": "session_id", "cwd": "cwd", "status": "status", "version": "version",
  "model": "model", "tool_name": "tool_name", "tool_input": {"filePath": "/a"},
  "tool_response": {"output": "ok", "exit": 0}, "tool_use_id": "tool_use_id", "message": "message",
  "reason": "reason", "shell_pid": 4242, "payload": {"raw": [1, null]}, "plugin_version": "plugin_version"
})json";

TEST(OpenCodeEventRequest, DecodesEveryKeyAndWritesThemBack) {
  const OpenCodeEventRequest request = OpenCodeEventRequest::decode(kFullOpenCodeBody);
  using StringField = std::optional<std::string> OpenCodeEventRequest::*;
  const std::pair<StringField, std::string> strings[] = {
      {&OpenCodeEventRequest::event, "event"},       {&OpenCodeEventRequest::sessionId, "session_id"},
      {&OpenCodeEventRequest::cwd, "cwd"},           {&OpenCodeEventRequest::status, "status"},
      {&OpenCodeEventRequest::version, "version"},   {&OpenCodeEventRequest::model, "model"},
      {&OpenCodeEventRequest::toolName, "tool_name"}, {&OpenCodeEventRequest::toolUseId, "tool_use_id"},
      {&OpenCodeEventRequest::message, "message"},   {&OpenCodeEventRequest::reason, "reason"},
      {&OpenCodeEventRequest::pluginVersion, "plugin_version"},
  };
  for (const auto& [field, expected] : strings) EXPECT_EQ(request.*field, expected);
  EXPECT_EQ(request.shellPid, 4242);
  ASSERT_TRUE(request.toolInput && request.toolResponse && request.payload);
  EXPECT_EQ(toJson(*request.toolInput), Json::parse(R"({"filePath":"/a"})"));
  EXPECT_EQ(toJson(*request.toolResponse), Json::parse(R"({"output":"ok","exit":0})"));
  EXPECT_EQ(toJson(*request.payload), Json::parse(R"({"raw":[1,null]})"));
  EXPECT_EQ(Json(request.toJson()), Json::parse(kFullOpenCodeBody));
}

TEST(OpenCodeEventRequest, EveryKeyIsOptionalAndNullCountsAsAbsent) {
  const OpenCodeEventRequest empty = OpenCodeEventRequest::decode("{}");
  EXPECT_EQ(empty.event, std::nullopt);
  EXPECT_EQ(empty.shellPid, std::nullopt);
  EXPECT_EQ(empty.toJson().dump(), "{}");

  const OpenCodeEventRequest nulls = OpenCodeEventRequest::decode(
      R"({"event":"session.status","session_id":null,"shell_pid":null,"tool_input":null,"unknown":[1]})");
  EXPECT_EQ(nulls.event, "session.status");
  EXPECT_EQ(nulls.sessionId, std::nullopt);
  EXPECT_EQ(nulls.shellPid, std::nullopt);
  EXPECT_EQ(nulls.toolInput, std::nullopt);
  EXPECT_EQ(nulls.toJson().dump(), R"({"event":"session.status"})");
}

TEST(OpenCodeEventRequest, NoValueIsConverted) {
  const char* bodies[] = {
      "",
      "[]",
      "null",
      R"("session.idle")",
      R"({"shell_pid":"123"})",
      R"({"shell_pid":12.5})",
      R"({"shell_pid":true})",
      R"({"event":5})",
      R"({"plugin_version":1})",
      R"({"tool_input":"x"})",
      R"({"tool_response":"done"})",  // unlike Hermes, an object or nothing
      R"({"payload":[]})",
  };
  for (const char* body : bodies) EXPECT_THROW(OpenCodeEventRequest::decode(body), platform::DecodingError) << body;
}

}  // namespace
}  // namespace tovix::agents
