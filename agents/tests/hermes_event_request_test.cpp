#include "agents/hermes_event_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json_reader.h"

namespace tovix::agents {
namespace {

using Json = nlohmann::json;
using HermesStringField = std::optional<std::string> HermesEventRequest::*;
using MapField = std::optional<AnyCodable::Map> HermesEventRequest::*;

// Every primary key, each string holding its own key name so that a field
// read from the wrong key shows.
constexpr std::string_view kFullHermesBody = R"json({
  "event": "event", "hook_event_name": "hook_event_name", "session_id": "session_id", "cwd": "cwd",
  "tool_name": "tool_name", "tool_input": {"command": "ls"}, "tool_response": {"stdout": "ok"},
  "tool_use_id": "tool_use_id", "message": "message", "title": "title",
  "notification_type": "notification_type", "reason": "reason", "status": "status", "model": "model",
  "agent_id": "agent_id", "agent_type": "agent_type", "task_id": "task_id", "task_subject": "task_subject",
  "input_tokens": 11, "output_tokens": 12, "cache_creation_input_tokens": 13, "cache_read_input_tokens": 14,
  "payload": {"session_id": "from payload", "extra": [1, 2]}
})json";

std::optional<Json> json(const std::optional<AnyCodable::Map>& map) {
  if (!map) return std::nullopt;
  return toJson(*map);
}

TEST(HermesEventRequest, DecodesEveryPrimaryKeyAndWritesThemBackInOrder) {
  const HermesEventRequest request = HermesEventRequest::decode(kFullHermesBody);
  const std::pair<HermesStringField, std::string> strings[] = {
      {&HermesEventRequest::event, "event"},
      {&HermesEventRequest::hookEventName, "hook_event_name"},
      {&HermesEventRequest::sessionId, "session_id"},
      {&HermesEventRequest::cwd, "cwd"},
      {&HermesEventRequest::toolName, "tool_name"},
      {&HermesEventRequest::toolUseId, "tool_use_id"},
      {&HermesEventRequest::message, "message"},
      {&HermesEventRequest::title, "title"},
      {&HermesEventRequest::notificationType, "notification_type"},
      {&HermesEventRequest::reason, "reason"},
      {&HermesEventRequest::status, "status"},
      {&HermesEventRequest::model, "model"},
      {&HermesEventRequest::agentId, "agent_id"},
      {&HermesEventRequest::agentType, "agent_type"},
      {&HermesEventRequest::taskId, "task_id"},
      {&HermesEventRequest::taskSubject, "task_subject"},
  };
  for (const auto& [field, expected] : strings) EXPECT_EQ(request.*field, expected);
  EXPECT_EQ(json(request.toolInput), Json::parse(R"({"command":"ls"})"));
  EXPECT_EQ(json(request.toolResponse), Json::parse(R"({"stdout":"ok"})"));
  EXPECT_EQ(request.inputTokens, 11);
  EXPECT_EQ(request.outputTokens, 12);
  EXPECT_EQ(request.cacheCreationInputTokens, 13);
  EXPECT_EQ(request.cacheReadInputTokens, 14);
  EXPECT_EQ(json(request.payload), Json::parse(R"({"session_id":"from payload","extra":[1,2]})"));

  const nlohmann::ordered_json written = request.toJson();
  std::vector<std::string> keys;
  for (const auto& member : written.items()) keys.push_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "event", "hook_event_name", "session_id", "cwd", "tool_name", "tool_input", "tool_response",
                      "tool_use_id", "message", "title", "notification_type", "reason", "status", "model", "agent_id",
                      "agent_type", "task_id", "task_subject", "input_tokens", "output_tokens",
                      "cache_creation_input_tokens", "cache_read_input_tokens", "payload"}));
  EXPECT_EQ(Json(written), Json::parse(kFullHermesBody));
}

TEST(HermesEventRequest, AbsentFieldsAreLeftOutWhenWritten) {
  const HermesEventRequest request = HermesEventRequest::decode(R"({"type":"tool.start","session_key":"s"})");
  EXPECT_EQ(request.toJson().dump(), R"({"event":"tool.start","session_id":"s"})");
  EXPECT_EQ(HermesEventRequest::decode("{}").toJson().dump(), "{}");
}

TEST(HermesEventRequest, StringFieldsFallBackToAliasesThenPayloadInOrder) {
  struct Case {
    const char* body;
    HermesStringField field;
    std::optional<std::string> expected;
  } cases[] = {
      {R"({"type":"t"})", &HermesEventRequest::event, "t"},
      {R"({"event":"e","type":"t"})", &HermesEventRequest::event, "e"},
      {R"({"event":"e","type":5})", &HermesEventRequest::event, "e"},  // "type" is not read
      {R"({"event":null,"type":"t"})", &HermesEventRequest::event, "t"},
      {R"({"payload":{"event":"p"}})", &HermesEventRequest::event, std::nullopt},  // no payload place
      {R"({"session_key":"k"})", &HermesEventRequest::sessionId, "k"},
      {R"({"session_id":"s","session_key":5})", &HermesEventRequest::sessionId, "s"},
      {R"({"payload":{"session_id":"p"}})", &HermesEventRequest::sessionId, "p"},
      {R"({"payload":{"session_key":"p"}})", &HermesEventRequest::sessionId, "p"},
      {R"({"payload":{"session_id":5}})", &HermesEventRequest::sessionId, std::nullopt},
      {R"({"payload":{"session_id":5,"session_key":"k"}})", &HermesEventRequest::sessionId, "k"},
      {R"({"session_key":"k","payload":{"session_id":"p"}})", &HermesEventRequest::sessionId, "k"},
      {R"({"working_directory":"a","working_dir":"b"})", &HermesEventRequest::cwd, "a"},
      {R"({"working_dir":"b","payload":{"cwd":"p"}})", &HermesEventRequest::cwd, "b"},
      {R"({"payload":{"working_directory":"p"}})", &HermesEventRequest::cwd, "p"},
      {R"({"payload":{"working_dir":"p"}})", &HermesEventRequest::cwd, std::nullopt},
      {R"({"tool_name":"a","tool":"b","name":"c"})", &HermesEventRequest::toolName, "a"},
      {R"({"tool":"b","name":"c"})", &HermesEventRequest::toolName, "b"},
      {R"({"tool":"b","name":5})", &HermesEventRequest::toolName, "b"},  // "name" is not read
      {R"({"name":"c"})", &HermesEventRequest::toolName, "c"},
      {R"({"payload":{"tool_name":5,"tool":"t","name":"n"}})", &HermesEventRequest::toolName, "t"},
      {R"({"payload":{"name":"n"}})", &HermesEventRequest::toolName, "n"},
      {R"({"request_id":"r"})", &HermesEventRequest::toolUseId, "r"},
      {R"({"payload":{"request_id":"r"}})", &HermesEventRequest::toolUseId, "r"},
      {R"({"payload":{"call_id":"c"}})", &HermesEventRequest::toolUseId, "c"},
      {R"({"payload":{"text":"t","description":"d"}})", &HermesEventRequest::message, "t"},
      {R"({"payload":{"description":"d"}})", &HermesEventRequest::message, "d"},
      {R"({"text":"t"})", &HermesEventRequest::message, std::nullopt},  // only inside "payload"
      {R"({"run_id":"r"})", &HermesEventRequest::taskId, "r"},
      {R"({"payload":{"run_id":"r"}})", &HermesEventRequest::taskId, "r"},
      {R"({"payload":{"subject":"s"}})", &HermesEventRequest::taskSubject, "s"},
      {R"({"payload":{"title":"t"}})", &HermesEventRequest::title, "t"},
      {R"({"payload":{"agent_type":"a"}})", &HermesEventRequest::agentType, "a"},
      {R"({"payload":{"status":"error"}})", &HermesEventRequest::status, "error"},
      {R"({"payload":{"status":null}})", &HermesEventRequest::status, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HermesEventRequest::decode(c.body).*c.field, c.expected) << c.body;
}

TEST(HermesEventRequest, MapFieldsFallBackAndToolResponseTakesAnyShape) {
  struct Case {
    const char* body;
    MapField field;
    std::optional<const char*> expected;
  } cases[] = {
      {R"({"args":{"a":1}})", &HermesEventRequest::toolInput, R"({"a":1})"},
      {R"({"tool_input":{"t":1},"args":{"a":1}})", &HermesEventRequest::toolInput, R"({"t":1})"},
      {R"({"payload":{"tool_input":{"t":1},"args":{"a":1}}})", &HermesEventRequest::toolInput, R"({"t":1})"},
      {R"({"payload":{"tool_input":"x","args":{"a":1}}})", &HermesEventRequest::toolInput, R"({"a":1})"},
      {R"({"tool_response":{"k":"v"}})", &HermesEventRequest::toolResponse, R"({"k":"v"})"},
      {R"({"tool_response":"done"})", &HermesEventRequest::toolResponse, R"({"output":"done"})"},
      {R"({"tool_response":[1,"a"]})", &HermesEventRequest::toolResponse, R"({"output":[1,"a"]})"},
      {R"({"tool_response":false})", &HermesEventRequest::toolResponse, R"({"output":false})"},
      {R"({"tool_response":null,"result":{"r":1}})", &HermesEventRequest::toolResponse, R"({"r":1})"},
      {R"({"payload":{"tool_response":{"p":1},"result":{"r":1}}})", &HermesEventRequest::toolResponse, R"({"p":1})"},
      {R"({"payload":{"result":{"r":1},"output":"o"}})", &HermesEventRequest::toolResponse, R"({"r":1})"},
      {R"({"payload":{"result":"r","output":"o","error":"e"}})", &HermesEventRequest::toolResponse,
       R"({"output":"o"})"},
      {R"({"payload":{"output":null}})", &HermesEventRequest::toolResponse, R"({"output":null})"},
      {R"({"payload":{"error":"boom"}})", &HermesEventRequest::toolResponse, R"({"error":"boom"})"},
      {R"({"output":"o","error":"e"})", &HermesEventRequest::toolResponse, std::nullopt},  // only inside "payload"
  };
  for (const Case& c : cases) {
    const std::optional<Json> expected = c.expected ? std::optional(Json::parse(*c.expected)) : std::nullopt;
    EXPECT_EQ(json(HermesEventRequest::decode(c.body).*c.field), expected) << c.body;
  }
}

TEST(HermesEventRequest, TokenCountsFallBackToThePayloadOnlyWhenTheTopLevelKeyIsAbsent) {
  const HermesEventRequest request = HermesEventRequest::decode(
      R"({"input_tokens":5,"payload":{"input_tokens":"9","output_tokens":"+7","cache_creation_input_tokens":3.9,
          "cache_read_input_tokens":"12a"}})");
  EXPECT_EQ(request.inputTokens, 5);
  EXPECT_EQ(request.outputTokens, 7);
  EXPECT_EQ(request.cacheCreationInputTokens, 3);
  EXPECT_EQ(request.cacheReadInputTokens, std::nullopt);
}

TEST(HermesEventRequest, WrongTypeUnderAReadTopLevelKeyFailsTheWholeBody) {
  const char* bodies[] = {
      "",
      "not json",
      "[]",
      R"("text")",
      R"({"session_id":5})",
      R"({"event":true})",
      R"({"type":5})",
      R"({"session_key":5})",
      R"({"working_dir":{}})",
      R"({"tool_name":"ok","tool":5})",           // "tool" is read on every body
      R"({"tool_name":"ok","name":5})",           // "name" is read while "tool" is absent
      R"({"tool_name":"ok","tool":null,"name":5})",
      R"({"tool_input":"x"})",
      R"({"tool_input":{},"args":[]})",           // "args" is read on every body
      R"({"tool_response":{},"result":"x"})",     // so is "result", which must be an object
      R"({"request_id":1})",
      R"({"run_id":1})",
      R"({"input_tokens":"5"})",
      R"({"output_tokens":5.0})",
      R"({"cache_read_input_tokens":9223372036854775808})",
      R"({"payload":"x"})",
      R"({"payload":[]})",
  };
  for (const char* body : bodies) EXPECT_THROW(HermesEventRequest::decode(body), platform::DecodingError) << body;
}

TEST(HermesEventRequest, RefusesBodiesNestedTooDeepToWalkSafely) {
  const std::string body = R"({"payload":{"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}}";
  EXPECT_THROW(HermesEventRequest::decode(body), platform::DecodingError);
}

TEST(HermesEventRequest, PayloadMembersOfTheWrongTypeNeverFailTheBody) {
  const HermesEventRequest request = HermesEventRequest::decode(
      R"({"payload":{"session_id":1,"cwd":[],"tool_name":{},"tool_input":"x","tool_response":3,
          "message":false,"input_tokens":"many","task_id":null}})");
  EXPECT_EQ(request.sessionId, std::nullopt);
  EXPECT_EQ(request.cwd, std::nullopt);
  EXPECT_EQ(request.toolName, std::nullopt);
  EXPECT_EQ(request.toolInput, std::nullopt);
  EXPECT_EQ(request.toolResponse, std::nullopt);
  EXPECT_EQ(request.message, std::nullopt);
  EXPECT_EQ(request.inputTokens, std::nullopt);
  EXPECT_EQ(request.taskId, std::nullopt);
}

TEST(HermesEventRequest, DecodingErrorNamesTheOffendingKey) {
  try {
    HermesEventRequest::decode(R"({"tool_name":"ok","tool":5})");
    FAIL() << "expected a decoding error";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), platform::DecodingError::Kind::typeMismatch);
    EXPECT_EQ(error.codingPath(), "tool");
  }
}

}  // namespace
}  // namespace tovix::agents
