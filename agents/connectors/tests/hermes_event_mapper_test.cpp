#include "agents/connectors/hermes_event_mapper.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace tovix::agents {
namespace {

class HermesEventMapperTest : public ::testing::Test {
 protected:
  std::optional<AgentEvent> map(const nlohmann::json& body) {
    return HermesEventMapper::agentEvent(HermesEventRequest::decode(body.dump()), clock);
  }
  AgentEvent mapped(const nlohmann::json& body) {
    auto event = map(body);
    EXPECT_TRUE(event.has_value()) << body.dump();
    return event.value_or(AgentEvent({.hookEventName = "missing"}, clock));
  }
  nlohmann::json toolInput(const nlohmann::json& body) {
    const auto input = mapped(body).toolInput();
    return input ? toJson(*input) : nlohmann::json();
  }

  platform::ManualClock clock;
};

TEST_F(HermesEventMapperTest, FoldsEveryHermesNameOntoItsHookName) {
  const std::pair<const char*, const char*> names[] = {
      {"session.start", "SessionStart"},          {"session_started", "SessionStart"},
      {"on_session_start", "SessionStart"},       {"on_session_created", "SessionStart"},
      {"session.end", "SessionEnd"},              {"session_ended", "SessionEnd"},
      {"on_session_end", "SessionEnd"},           {"on_session_finalize", "SessionEnd"},
      {"on_session_reset", "SessionEnd"},         {"run.completed", "SessionEnd"},
      {"pre_llm_call", "UserPromptSubmit"},       {"pre_api_request", "UserPromptSubmit"},
      {"message.start", "UserPromptSubmit"},      {"run.started", "UserPromptSubmit"},
      {"user_prompt_submit", "UserPromptSubmit"}, {"post_llm_call", "Stop"},
      {"post_api_request", "Stop"},               {"message.complete", "Stop"},
      {"pre_tool_call", "PreToolUse"},            {"tool.start", "PreToolUse"},
      {"tool.generating", "PreToolUse"},          {"post_tool_call", "PostToolUse"},
      {"tool.complete", "PostToolUse"},           {"pre_approval_request", "PermissionRequest"},
      {"approval.request", "PermissionRequest"},  {"clarify.request", "Notification"},
      {"post_approval_response", "Notification"}, {"approval.responded", "Notification"},
      {"subagent.start", "SubagentStart"},        {"subagent_start", "SubagentStart"},
      {"on_subagent_start", "SubagentStart"},     {"subagent.stop", "SubagentStop"},
      {"subagent_stop", "SubagentStop"},          {"on_subagent_stop", "SubagentStop"},
      {"api_request_error", "StopFailure"},       {"error", "StopFailure"},
      {"run.failed", "StopFailure"},              {" \tTOOL.Start\n", "PreToolUse"},
      {"Approval.Request ", "PermissionRequest"}, {"  Mystery Event ", "  Mystery Event "},
  };
  for (const auto& [hermesName, hookName] : names) {
    const AgentEvent event = mapped({{"event", hermesName}});
    EXPECT_EQ(event.hookEventName(), hookName) << '"' << hermesName << '"';
    EXPECT_EQ(event.source(), "hermes");
  }
}

TEST_F(HermesEventMapperTest, ChoosesTheSourceNameBeforeNormalising) {
  const std::pair<nlohmann::json, const char*> cases[] = {
      {{{"event", "tool.start"}, {"hook_event_name", "Stop"}}, "PreToolUse"},
      {{{"type", "tool.start"}}, "PreToolUse"},
      {{{"hook_event_name", "PreToolUse"}}, "PreToolUse"},
      {{{"hook_event_name", "session.start"}}, "SessionStart"},
      {{{"event", "custom"}, {"hook_event_name", "Notification"}}, "Notification"},
  };
  for (const auto& [body, hookName] : cases) EXPECT_EQ(mapped(body).hookEventName(), hookName) << body.dump();
  EXPECT_EQ(map({{"session_id", "S"}, {"payload", {{"event", "tool.start"}}}}), std::nullopt);
}

TEST_F(HermesEventMapperTest, ACompletedToolCallFailsOnAFailedStatusOrAnErrorText) {
  const std::pair<nlohmann::json, const char*> cases[] = {
      {{{"status", "Cancelled"}}, "PostToolUseFailure"},
      {{{"status", "CANCELED"}}, "PostToolUseFailure"},
      {{{"status", "error"}}, "PostToolUseFailure"},
      {{{"status", "Failed"}}, "PostToolUseFailure"},
      {{{"status", "failure"}}, "PostToolUseFailure"},
      {{{"status", "ok"}}, "PostToolUse"},
      {{{"status", " error"}}, "PostToolUse"},
      {{{"payload", {{"status", "failed"}}}}, "PostToolUseFailure"},
      {{{"payload", {{"error", "boom"}}}}, "PostToolUseFailure"},
      {{{"payload", {{"error", {{"code", 1}}}}}}, "PostToolUse"},
      {{{"payload", {{"error", 7}}}}, "PostToolUse"},
      {nlohmann::json::object(), "PostToolUse"},
  };
  for (auto body : cases) {
    for (const char* name : {"tool.complete", "post_tool_call"}) {
      body.first["event"] = name;
      EXPECT_EQ(mapped(body.first).hookEventName(), body.second) << body.first.dump();
    }
  }
}

TEST_F(HermesEventMapperTest, AnApprovalRequestBecomesAPermissionRequestOfHermes) {
  const AgentEvent approval =
      mapped({{"event", "approval.request"}, {"tool_name", "terminal"}, {"message", "rm -rf build"}});
  EXPECT_EQ(approval.hookEventName(), "PermissionRequest");
  EXPECT_EQ(approval.toolName(), "HermesApproval");
  EXPECT_EQ(approval.title(), "Hermes approval");
  EXPECT_EQ(toJson(*approval.toolInput()), nlohmann::json({{"command", "rm -rf build"}}));

  EXPECT_EQ(mapped({{"event", "pre_approval_request"}, {"title", "Run it?"}}).title(), "Run it?");
  const std::pair<nlohmann::json, nlohmann::json> commands[] = {
      {{{"tool_input", {{"command", "ls"}}}}, {{"command", "ls"}}},
      {{{"payload", {{"args", {{"command", "pwd"}}}}}}, {{"command", "pwd"}}},
      {{{"payload", {{"command", "make"}}}}, {{"command", "make"}}},
  };
  for (auto [body, input] : commands) {
    body["event"] = "approval.request";
    body["message"] = "from the message";
    EXPECT_EQ(toolInput(body), input) << body.dump();
  }

  const AgentEvent padded = mapped({{"event", " approval.request"}, {"tool_name", "terminal"}, {"message", "ls"}});
  EXPECT_EQ(padded.hookEventName(), "PermissionRequest");
  EXPECT_EQ(padded.toolName(), "terminal");
  EXPECT_EQ(padded.title(), std::nullopt);
  EXPECT_EQ(padded.toolInput(), std::nullopt);
}

TEST_F(HermesEventMapperTest, MergesTheToolInputWithoutOverwritingTheRecord) {
  const nlohmann::json body = {
      {"event", "tool.start"},
      {"tool_input", {{"path", "/a"}, {"command", "own"}}},
      {"payload",
       {{"args", {{"path", "/b"}, {"mode", "r"}}},
        {"command", "payload"},
        {"description", "reads"},
        {"pattern_key", nullptr},
        {"pattern_keys", {"x"}},
        {"surface", "cli"},
        {"question", "q"},
        {"prompt", "p"},
        {"other", "not copied"}}}};
  EXPECT_EQ(toolInput(body), nlohmann::json({{"path", "/a"},
                                             {"command", "own"},
                                             {"mode", "r"},
                                             {"description", "reads"},
                                             {"pattern_key", nullptr},
                                             {"pattern_keys", {"x"}},
                                             {"surface", "cli"},
                                             {"question", "q"},
                                             {"prompt", "p"}}));
  EXPECT_EQ(mapped({{"event", "tool.start"}, {"payload", {{"other", 1}, {"args", "not an object"}}}}).toolInput(),
            std::nullopt);
  const auto empty = mapped({{"event", "tool.start"}, {"tool_input", nlohmann::json::object()}}).toolInput();
  ASSERT_TRUE(empty.has_value()) << "an empty input sent is kept as sent";
  EXPECT_TRUE(empty->empty());
}

TEST_F(HermesEventMapperTest, FillsTheEventFromTheRecordAndItsPayload) {
  const AgentEvent event = mapped({{"event", "message.complete"},
                                   {"run_id", "run-1"},
                                   {"cwd", "/w"},
                                   {"tool_use_id", "call-1"},
                                   {"reason", "done"},
                                   {"model", "m"},
                                   {"agent_id", "a"},
                                   {"agent_type", "t"},
                                   {"task_subject", "subject"},
                                   {"notification_type", "n"},
                                   {"input_tokens", 5},
                                   {"payload",
                                    {{"transcript_path", "/t.jsonl"},
                                     {"last_assistant_message", "Done."},
                                     {"status", "ok"},
                                     {"output_tokens", "+7"},
                                     {"result", {{"x", 1}}}}}});
  EXPECT_EQ(event.sessionId(), "run-1") << "the task id stands in for a missing session";
  EXPECT_EQ(event.taskId(), "run-1");
  EXPECT_EQ(event.cwd(), "/w");
  EXPECT_EQ(event.toolUseId(), "call-1");
  EXPECT_EQ(event.reason(), "done");
  EXPECT_EQ(event.model(), "m");
  EXPECT_EQ(event.agentId(), "a");
  EXPECT_EQ(event.agentType(), "t");
  EXPECT_EQ(event.taskSubject(), "subject");
  EXPECT_EQ(event.notificationType(), "n");
  EXPECT_EQ(event.transcriptPath(), "/t.jsonl");
  EXPECT_EQ(event.lastAssistantMessage(), "Done.");
  EXPECT_EQ(event.status(), "ok");
  EXPECT_EQ(event.inputTokens(), 5);
  EXPECT_EQ(event.outputTokens(), 7);
  EXPECT_EQ(toJson(*event.toolResponse()), nlohmann::json({{"x", 1}}));
  EXPECT_EQ(event.permissionMode(), std::nullopt);
  EXPECT_EQ(event.stopHookActive(), std::nullopt);
  EXPECT_EQ(event.receivedAt(), clock.now());
  EXPECT_EQ(event.assistantClientKind(), AgentEvent::AssistantClientKind::hermes);

  EXPECT_EQ(mapped({{"event", "x"}, {"session_id", "S"}, {"run_id", "R"}}).sessionId(), "S");
}

TEST_F(HermesEventMapperTest, TakesTheMessageFromTheFirstTextThatIsThere) {
  const nlohmann::json payload = {
      {"question", "Q"}, {"description", "D"}, {"command", "C"}, {"message", "M"}, {"text", "T"}};
  // Each step removes one more member of the payload.
  const std::pair<const char*, std::optional<std::string>> steps[] = {
      {"", "M"}, {"message", "T"}, {"text", "D"}, {"description", "Q"}, {"question", "C"}, {"command", std::nullopt}};
  nlohmann::json remaining = payload;
  for (const auto& [removed, expected] : steps) {
    if (*removed) remaining.erase(removed);
    EXPECT_EQ(mapped({{"event", "x"}, {"payload", remaining}}).message(), expected) << "without " << removed;
  }
  EXPECT_EQ(mapped({{"event", "x"}, {"message", "own"}, {"payload", payload}}).message(), "own");
}

}  // namespace
}  // namespace tovix::agents
