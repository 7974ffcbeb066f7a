#include "agents/agent_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/json_dates.h"
#include "platform/json_reader.h"

namespace tovix::agents {

void PrintTo(AgentEvent::AssistantClientKind kind, std::ostream* out) { *out << caseName(kind); }

namespace {

using Json = nlohmann::json;
using ClientKind = AgentEvent::AssistantClientKind;
using ErrorKind = platform::DecodingError::Kind;

// Every primary key, each string holding its own key name so that a field
// read from or written to the wrong key shows.
constexpr std::string_view kFullBody = R"json({
  "hook_event_name": "PreToolUse",
  "session_id": "session_id", "cwd": "cwd", "permission_mode": "permission_mode",
  "transcript_path": "transcript_path", "tool_name": "tool_name",
  "tool_input": {"command": "ls -la", "timeout": 5, "flags": [true, null, 1.5]},
  "tool_response": {"stdout": "ok", "exit": 0},
  "tool_use_id": "tool_use_id", "message": "message", "title": "title",
  "notification_type": "notification_type", "source": "source", "reason": "reason",
  "status": "status", "model": "model", "stop_hook_active": true,
  "last_assistant_message": "last_assistant_message",
  "input_tokens": 11, "output_tokens": 12, "cache_creation_input_tokens": 13, "cache_read_input_tokens": 14,
  "agent_id": "agent_id", "agent_type": "agent_type", "task_id": "task_id", "task_subject": "task_subject",
  "permission_suggestions": [{"type": "addRules", "rules": ["Bash(ls:*)"]}, "plain"],
  "terminal_pid": 21, "shell_pid": -22
})json";

using StringField = const std::optional<std::string>& (AgentEvent::*)() const;
using IntegerField = std::optional<std::int64_t> (AgentEvent::*)() const;

class AgentEventTest : public ::testing::Test {
 protected:
  AgentEvent decode(std::string_view body) { return AgentEvent::decode(body, clock); }

  AgentEvent withSource(std::optional<std::string> source, std::string hookEventName = "Stop") {
    return AgentEvent({.hookEventName = std::move(hookEventName), .source = std::move(source)}, clock);
  }

  platform::ManualClock clock{1'750'000'000.0};
};

TEST_F(AgentEventTest, DecodesEveryPrimaryKeyIntoItsField) {
  const AgentEvent event = decode(kFullBody);
  EXPECT_EQ(event.hookEventName(), "PreToolUse");
  const std::pair<StringField, std::string> strings[] = {
      {&AgentEvent::sessionId, "session_id"},
      {&AgentEvent::cwd, "cwd"},
      {&AgentEvent::permissionMode, "permission_mode"},
      {&AgentEvent::transcriptPath, "transcript_path"},
      {&AgentEvent::toolName, "tool_name"},
      {&AgentEvent::toolUseId, "tool_use_id"},
      {&AgentEvent::message, "message"},
      {&AgentEvent::title, "title"},
      {&AgentEvent::notificationType, "notification_type"},
      {&AgentEvent::source, "source"},
      {&AgentEvent::reason, "reason"},
      {&AgentEvent::status, "status"},
      {&AgentEvent::model, "model"},
      {&AgentEvent::lastAssistantMessage, "last_assistant_message"},
      {&AgentEvent::agentId, "agent_id"},
      {&AgentEvent::agentType, "agent_type"},
      {&AgentEvent::taskId, "task_id"},
      {&AgentEvent::taskSubject, "task_subject"},
  };
  for (const auto& [field, expected] : strings) EXPECT_EQ((event.*field)(), expected);
  const std::pair<IntegerField, std::int64_t> integers[] = {
      {&AgentEvent::inputTokens, 11},         {&AgentEvent::outputTokens, 12},
      {&AgentEvent::cacheCreationInputTokens, 13}, {&AgentEvent::cacheReadInputTokens, 14},
      {&AgentEvent::terminalPid, 21},         {&AgentEvent::shellPid, -22},
  };
  for (const auto& [field, expected] : integers) EXPECT_EQ((event.*field)(), expected);
  EXPECT_EQ(event.stopHookActive(), true);
  ASSERT_TRUE(event.toolInput().has_value());
  EXPECT_EQ(event.toolInput()->at("command").stringValue(), "ls -la");
  EXPECT_EQ(event.toolInput()->at("timeout").intValue(), 5);
  EXPECT_EQ(toJson(*event.toolResponse()), Json::parse(R"({"stdout":"ok","exit":0})"));
  ASSERT_TRUE(event.permissionSuggestions().has_value());
  EXPECT_EQ(toJson(*event.permissionSuggestions()), Json::parse(kFullBody)["permission_suggestions"]);
  EXPECT_EQ(event.receivedAt(), clock.now());
}

TEST_F(AgentEventTest, OnlyAHookNameLeavesEveryOtherFieldAbsent) {
  const AgentEvent event = decode(R"({"hook_event_name":"Stop"})");
  EXPECT_EQ(event.hookEventName(), "Stop");
  // Writing it shows every field: only the hook name and the time come out.
  EXPECT_EQ(event.toJson(), nlohmann::ordered_json::parse(R"({"hook_event_name":"Stop","receivedAt":771692800.0})"));
  EXPECT_EQ(event.receivedAt(), 1'750'000'000.0);

  // A name the system has no type for is carried unchanged.
  EXPECT_EQ(decode(R"({"hook_event_name":"somethingNew!"})").hookEventName(), "somethingNew!");
}

TEST_F(AgentEventTest, AliasesAreReadOnlyWhenTheKeysBeforeThemGaveNothing) {
  struct Case {
    const char* body;
    StringField field;
    std::optional<std::string> expected;
  } cases[] = {
      {R"({"session_id":null,"conversation_id":"conv"})", &AgentEvent::sessionId, "conv"},
      {R"({"session_id":"s","conversation_id":5})", &AgentEvent::sessionId, "s"},
      {R"({"generation_id":"gen"})", &AgentEvent::sessionId, "gen"},
      {R"({"conversation_id":"conv","generation_id":"gen"})", &AgentEvent::sessionId, "conv"},
      {R"({"workspace_roots":["/a","/b"]})", &AgentEvent::cwd, "/a"},
      {R"({"workspace_roots":[]})", &AgentEvent::cwd, std::nullopt},
      {R"({"cwd":"/c","workspace_roots":["/a"]})", &AgentEvent::cwd, "/c"},
      {R"({"cwd":"/c","workspace_roots":7})", &AgentEvent::cwd, "/c"},
      {R"({"call_id":"call"})", &AgentEvent::toolUseId, "call"},
      {R"({"tool_call_id":"tc","call_id":null})", &AgentEvent::toolUseId, "tc"},
      {R"({"tool_use_id":"tu","call_id":1,"tool_call_id":[]})", &AgentEvent::toolUseId, "tu"},
      {R"({"action":"act","text":"txt"})", &AgentEvent::message, "act"},
      {R"({"text":"txt"})", &AgentEvent::message, "txt"},
      {R"({"message":"m","action":{}})", &AgentEvent::message, "m"},
      {R"({"cursor_version":"1.7"})", &AgentEvent::model, "1.7"},
      {R"({"model":"opus","cursor_version":1.7})", &AgentEvent::model, "opus"},
      {R"({"turn_id":"turn-9"})", &AgentEvent::taskId, "turn-9"},
      {R"({"turn_id":42})", &AgentEvent::taskId, "42"},
      {R"({"turn_id":-7})", &AgentEvent::taskId, "-7"},
      {R"({"turn_id":true})", &AgentEvent::taskId, std::nullopt},
      {R"({"turn_id":4.5})", &AgentEvent::taskId, std::nullopt},
      {R"({"turn_id":{"id":1}})", &AgentEvent::taskId, std::nullopt},
      {R"({"turn_id":18446744073709551615})", &AgentEvent::taskId, std::nullopt},
      {R"({"task_id":"t","turn_id":42})", &AgentEvent::taskId, "t"},
      {R"({"task_id":null,"turn_id":42})", &AgentEvent::taskId, "42"},
  };
  for (const auto& c : cases) {
    Json body = Json::parse(c.body);
    body["hook_event_name"] = "Stop";
    EXPECT_EQ((AgentEvent::fromJson(body, clock).*c.field)(), c.expected) << c.body;
  }
}

TEST_F(AgentEventTest, ToolResponseOfAnyShapeBecomesAMap) {
  struct Case {
    const char* value;
    std::optional<const char*> expected;
  } cases[] = {
      {R"("done")", R"({"output":"done"})"},
      {R"([1,"two"])", R"({"output":[1,"two"]})"},
      {R"({"a":{"b":1}})", R"({"a":{"b":1}})"},
      {"5", R"({"output":5})"},
      {"false", R"({"output":false})"},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) {
    Json body = {{"hook_event_name", "PostToolUse"}, {"tool_response", Json::parse(c.value)}};
    const auto response = AgentEvent::fromJson(body, clock).toolResponse();
    ASSERT_EQ(response.has_value(), c.expected.has_value()) << c.value;
    if (response) {
      EXPECT_EQ(toJson(*response), Json::parse(*c.expected)) << c.value;
    }
  }
}

TEST_F(AgentEventTest, WrongTypesFailTheWholeDecodingNamingTheKey) {
  struct Case {
    const char* body;
    ErrorKind kind;
    std::string codingPath;
  } cases[] = {
      {R"({"hook_event_name":)", ErrorKind::dataCorrupted, ""},
      {R"(["Stop"])", ErrorKind::typeMismatch, ""},
      {R"("Stop")", ErrorKind::typeMismatch, ""},
      {R"({"session_id":"s"})", ErrorKind::keyNotFound, "hook_event_name"},
      {R"({"hook_event_name":null})", ErrorKind::valueNotFound, "hook_event_name"},
      {R"({"hook_event_name":5})", ErrorKind::typeMismatch, "hook_event_name"},
      {R"({"hook_event_name":"Stop","conversation_id":5})", ErrorKind::typeMismatch, "conversation_id"},
      {R"({"hook_event_name":"Stop","session_id":null,"conversation_id":5})", ErrorKind::typeMismatch,
       "conversation_id"},
      {R"({"hook_event_name":"Stop","workspace_roots":"/a"})", ErrorKind::typeMismatch, "workspace_roots"},
      {R"({"hook_event_name":"Stop","workspace_roots":["/a",3]})", ErrorKind::typeMismatch, "workspace_roots[1]"},
      {R"({"hook_event_name":"Stop","tool_input":"ls"})", ErrorKind::typeMismatch, "tool_input"},
      {R"({"hook_event_name":"Stop","tool_input":[]})", ErrorKind::typeMismatch, "tool_input"},
      {R"({"hook_event_name":"Stop","message":["hi"]})", ErrorKind::typeMismatch, "message"},
      {R"({"hook_event_name":"Stop","text":5})", ErrorKind::typeMismatch, "text"},
      {R"({"hook_event_name":"Stop","stop_hook_active":"true"})", ErrorKind::typeMismatch, "stop_hook_active"},
      {R"({"hook_event_name":"Stop","stop_hook_active":1})", ErrorKind::typeMismatch, "stop_hook_active"},
      {R"({"hook_event_name":"Stop","task_id":42})", ErrorKind::typeMismatch, "task_id"},
      {R"({"hook_event_name":"Stop","permission_suggestions":{}})", ErrorKind::typeMismatch,
       "permission_suggestions"},
      {R"({"hook_event_name":"Stop","input_tokens":"12"})", ErrorKind::typeMismatch, "input_tokens"},
      {R"({"hook_event_name":"Stop","output_tokens":4.5})", ErrorKind::typeMismatch, "output_tokens"},
      {R"({"hook_event_name":"Stop","terminal_pid":4.0})", ErrorKind::typeMismatch, "terminal_pid"},
      {R"({"hook_event_name":"Stop","shell_pid":true})", ErrorKind::typeMismatch, "shell_pid"},
      {R"({"hook_event_name":"Stop","cache_read_input_tokens":9223372036854775808})", ErrorKind::typeMismatch,
       "cache_read_input_tokens"},
      {R"({"hook_event_name":"Stop","tool_input":{"n":1e400}})", ErrorKind::dataCorrupted, ""},
  };
  for (const auto& c : cases) {
    try {
      (void)decode(c.body);
      ADD_FAILURE() << "decoded: " << c.body;
    } catch (const platform::DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.body << " -> " << error.what();
      EXPECT_EQ(error.codingPath(), c.codingPath) << c.body << " -> " << error.what();
    }
  }
}

TEST_F(AgentEventTest, RefusesBodiesNestedTooDeeply) {
  const std::string deep = R"({"hook_event_name":"Stop","tool_input":{"a":)" + std::string(100'000, '[');
  try {
    (void)decode(deep);
    FAIL() << "decoded";
  } catch (const platform::DecodingError& error) {
    EXPECT_EQ(error.kind(), ErrorKind::dataCorrupted);
    EXPECT_NE(std::string(error.what()).find("nested too deeply"), std::string::npos) << error.what();
  }
}

TEST_F(AgentEventTest, ReadsTheLargestIntegers) {
  const AgentEvent event = decode(
      R"({"hook_event_name":"Stop","input_tokens":9223372036854775807,"output_tokens":-9223372036854775808})");
  EXPECT_EQ(event.inputTokens(), INT64_MAX);
  EXPECT_EQ(event.outputTokens(), INT64_MIN);
}

TEST_F(AgentEventTest, ReceivedAtComesFromTheClockNeverFromTheBody) {
  const AgentEvent first = decode(R"({"hook_event_name":"Stop","receivedAt":0,"received_at":"yesterday"})");
  EXPECT_EQ(first.receivedAt(), 1'750'000'000.0);
  clock.advance(2.5);
  const AgentEvent second = decode(R"({"hook_event_name":"Stop","receivedAt":0})");
  EXPECT_EQ(second.receivedAt(), 1'750'000'002.5);
  EXPECT_NE(first.id(), second.id());
}

TEST_F(AgentEventTest, MemberwiseConstructionTakesTheClockAndANewId) {
  const AgentEvent::Fields fields{
      .hookEventName = "Stop",
      .sessionId = "s-1",
      .lastAssistantMessage = "Shall I go on?",
      .agentId = "agent",
      .terminalPid = 4321,
      .inputTokens = 10,
  };
  const AgentEvent first(fields, clock);
  clock.advance(1);
  const AgentEvent second(fields, clock);
  EXPECT_NE(first.id(), second.id());
  EXPECT_EQ(first.receivedAt(), 1'750'000'000.0);
  EXPECT_EQ(second.receivedAt(), 1'750'000'001.0);
  EXPECT_EQ(second.sessionId(), "s-1");
  EXPECT_EQ(second.terminalPid(), 4321);
  EXPECT_EQ(AgentEvent(fields, 99.0).receivedAt(), 99.0);
}

TEST_F(AgentEventTest, EncodingWritesPrimaryKeysInOrderAndRoundTrips) {
  const AgentEvent event = decode(kFullBody);
  const nlohmann::ordered_json encoded = event.toJson();

  std::vector<std::string> keys;
  for (const auto& item : encoded.items()) keys.push_back(item.key());
  const auto& expectedKeys = AgentEvent::codingKeys();
  EXPECT_EQ(keys, std::vector<std::string>(expectedKeys.begin(), expectedKeys.end()));
  EXPECT_EQ(encoded["receivedAt"], platform::secondsSince2001(clock.now()));

  Json withoutTime(encoded);
  withoutTime.erase("receivedAt");
  EXPECT_EQ(withoutTime, Json::parse(kFullBody));

  clock.advance(60);
  const AgentEvent again = decode(event.encoded());
  EXPECT_NE(again.id(), event.id());
  EXPECT_EQ(again.receivedAt(), event.receivedAt() + 60);
  Json againWithoutTime(again.toJson());
  againWithoutTime.erase("receivedAt");
  EXPECT_EQ(againWithoutTime, withoutTime);
}

TEST_F(AgentEventTest, EncodingNeverWritesAliasesOrTheId) {
  const AgentEvent event = decode(
      R"({"hook_event_name":"Stop","conversation_id":"c","call_id":"k","action":"a","turn_id":3,
          "workspace_roots":["/w"],"cursor_version":"2","tool_response":"out","id":"mine","unknown":1})");
  EXPECT_EQ(event.toJson(), nlohmann::ordered_json::parse(
                                R"({"hook_event_name":"Stop","session_id":"c","cwd":"/w",
                                    "tool_response":{"output":"out"},"tool_use_id":"k","message":"a",
                                    "model":"2","task_id":"3","receivedAt":771692800.0})"));
}

TEST_F(AgentEventTest, EncodingFailsOnAValueJsonCannotHold) {
  const AgentEvent event({.hookEventName = "Stop", .toolInput = AnyCodable::Map{{"x", std::nan("")}}}, clock);
  EXPECT_THROW((void)event.toJson(), platform::EncodingError);
}

TEST_F(AgentEventTest, ClientKindFollowsTheSourceOrTheHookName) {
  struct Case {
    std::optional<std::string> source;
    std::string hookEventName;
    ClientKind expected;
  } cases[] = {
      {std::nullopt, "beforeSubmitPrompt", ClientKind::cursor},
      {std::nullopt, "stop", ClientKind::cursor},
      {std::nullopt, "afterMCPExecution", ClientKind::cursor},
      {std::nullopt, "Stop", ClientKind::claude},
      {std::nullopt, "UserPromptSubmit", ClientKind::claude},
      {std::nullopt, "aftermcpexecution", ClientKind::claude},
      {"claude-code", "Stop", ClientKind::claude},
      {"CLAUDE-Code", "Stop", ClientKind::claude},
      {"Claude", "stop", ClientKind::claude},
      {"claude_code", "Stop", ClientKind::unknown},
      {"cursor", "Stop", ClientKind::cursor},
      {"Cursor-anything", "Stop", ClientKind::cursor},
      {"cursor", "Stop", ClientKind::cursor},
      {"cursorx", "Stop", ClientKind::unknown},
      {"codex-desktop", "Stop", ClientKind::codexDesktop},
      {"VSCode", "Stop", ClientKind::codexDesktop},
      {"codex-cli", "Stop", ClientKind::codexCLI},
      {"cli", "Stop", ClientKind::codexCLI},
      {"my-codex_cli-wrapper", "Stop", ClientKind::codexCLI},
      {"cursor-codex_cli", "Stop", ClientKind::cursor},  // an earlier row wins
      {"codex", "Stop", ClientKind::codex},
      {" codex ", "Stop", ClientKind::unknown},
      {"KIMI", "Stop", ClientKind::kimiCode},
      {"kimi_code", "Stop", ClientKind::kimiCode},
      {"grok_build", "Stop", ClientKind::grokBuild},
      {"Open-Code", "Stop", ClientKind::openCode},
      {"nous-hermes", "Stop", ClientKind::hermes},
      {"hermes-desktop", "Stop", ClientKind::hermes},
      {"", "stop", ClientKind::unknown},
      {"gemini", "Stop", ClientKind::unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withSource(c.source, c.hookEventName).assistantClientKind(), c.expected)
        << c.source.value_or("<absent>") << " / " << c.hookEventName;
  }
}

TEST_F(AgentEventTest, ClientKindsHaveTheirCaseNames) {
  const std::pair<ClientKind, std::string_view> names[] = {
      {ClientKind::claude, "claude"},
      {ClientKind::codexCLI, "codexCLI"},
      {ClientKind::codexDesktop, "codexDesktop"},
      {ClientKind::codex, "codex"},
      {ClientKind::kimiCode, "kimiCode"},
      {ClientKind::grokBuild, "grokBuild"},
      {ClientKind::openCode, "openCode"},
      {ClientKind::cursor, "cursor"},
      {ClientKind::hermes, "hermes"},
      {ClientKind::unknown, "unknown"},
  };
  for (const auto& [kind, name] : names) EXPECT_EQ(caseName(kind), name);
}

TEST_F(AgentEventTest, AnalyticsSourceIsTheTrimmedSourceOrTheKindsName) {
  struct Case {
    std::optional<std::string> source;
    std::string hookEventName;
    std::string expected;
  } cases[] = {
      {" codex ", "Stop", "codex"},
      {"\xE3\x80\x80My-Agent\n", "Stop", "My-Agent"},  // trimmed, never lower-cased
      {"", "Stop", "unknown"},
      {" \t\n", "Stop", "unknown"},
      {std::nullopt, "Stop", "claude-code"},
      {std::nullopt, "preToolUse", "cursor"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withSource(c.source, c.hookEventName).analyticsSource(), c.expected) << c.source.value_or("<absent>");
  }
}

TEST(AgentEventQuestionPrompt, RecognisesQuestionsAfterTrimming) {
  struct Case {
    std::optional<std::string> text;
    bool expected;
  } cases[] = {
      {"Should I also update the tests?\n", true},
      {"Ready?\xE2\x80\xA9\xC2\xA0", true},
      {"Done. [question-issued] Pick one:", true},
      {"Which one? Tell me.", false},
      {"All done.", false},
      {"?", true},
      {"   ", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AgentEvent::looksLikeQuestionPrompt(c.text), c.expected) << c.text.value_or("<absent>");
  }
}

TEST_F(AgentEventTest, CodexQuestionNeedsAStopFromCodexThatAsks) {
  struct Case {
    std::string hookEventName;
    std::optional<std::string> source;
    std::optional<std::string> message;
    std::optional<std::string> lastAssistantMessage;
    bool expected;
  } cases[] = {
      {"Stop", "codex-cli", std::nullopt, "Want me to push?", true},
      {"Stop", "vscode", "Continue?", std::nullopt, true},
      {"Stop", "codex", "Continue?", std::nullopt, true},
      {"Stop", "codex", "Finished.", "Want me to push?", false},  // the message is read first
      {"Stop", "codex", std::nullopt, std::nullopt, false},
      {"stop", "codex", "Continue?", std::nullopt, false},
      {"SubagentStop", "codex", "Continue?", std::nullopt, false},
      {"Stop", "claude-code", "Continue?", std::nullopt, false},
      {"Stop", std::nullopt, "Continue?", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const AgentEvent event({.hookEventName = c.hookEventName,
                            .message = c.message,
                            .source = c.source,
                            .lastAssistantMessage = c.lastAssistantMessage},
                           clock);
    EXPECT_EQ(event.isLikelyCodexQuestionPrompt(), c.expected)
        << c.hookEventName << " / " << c.source.value_or("<absent>") << " / " << c.message.value_or("<absent>");
  }
}

}  // namespace
}  // namespace tovix::agents
