#include "agents/monitors/codex_event_mapper.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

const platform::ManualClock clock(2'000'000'000.0);

AgentEvent stop(AgentEvent::Fields fields, platform::Date receivedAt = 1'750'000'000.1234) {
  fields.hookEventName = fields.hookEventName.empty() ? "Stop" : fields.hookEventName;
  return AgentEvent(std::move(fields), receivedAt);
}

TEST(CodexEventMapperTest, AskingStopsBecomeAQuestionOnTheLastParagraph) {
  const auto question = CodexEventMapper::turnEndQuestion(
      stop({.sessionId = "s1",
            .cwd = "/w",
            .transcriptPath = "/t.jsonl",
            .message = "I changed the parser.\n\n  \n\n  Shall I also update the tests?  \n",
            .source = "codex-desktop",
            .taskId = "turn-7",
            .terminalPid = 10,
            .shellPid = 11}),
      clock);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->hookEventName(), "PermissionRequest");
  EXPECT_EQ(question->toolName(), "AskUserQuestion");
  EXPECT_EQ(question->message(), "Shall I also update the tests?");
  EXPECT_EQ(question->toolUseId(), "codex-turn-question-s1-turn-7");
  EXPECT_EQ(AnyCodable(*question->toolInput()).toJson(),
            nlohmann::json::parse(
                R"({"questions":[{"id":"response","question":"Shall I also update the tests?","options":[]}]})"));
  EXPECT_EQ(question->cwd(), "/w");
  EXPECT_EQ(question->transcriptPath(), "/t.jsonl");
  EXPECT_EQ(question->source(), "codex-desktop");
  EXPECT_EQ(question->terminalPid(), 10);
  EXPECT_EQ(question->shellPid(), 11);
  EXPECT_EQ(question->taskId(), std::nullopt);
  EXPECT_EQ(question->receivedAt(), clock.now());

  const auto withoutTask = CodexEventMapper::turnEndQuestion(
      stop({.sessionId = "s1", .source = "codex", .lastAssistantMessage = "Ok?"}), clock);
  ASSERT_TRUE(withoutTask);
  EXPECT_EQ(withoutTask->toolUseId(), "codex-turn-question-s1-1750000000123") << "receipt time in whole milliseconds";
  EXPECT_EQ(withoutTask->message(), "Ok?");
}

TEST(CodexEventMapperTest, OnlyCodexStopsThatAskGiveAQuestion) {
  struct Case {
    const char* what;
    AgentEvent::Fields fields;
  };
  const Case cases[] = {
      {"another agent", {.sessionId = "s1", .message = "Go on?", .source = "claude-code"}},
      {"interrupted", {.sessionId = "s1", .message = "Go on?", .source = "codex", .reason = "interrupted"}},
      {"no question", {.sessionId = "s1", .message = "Done.", .source = "codex"}},
      {"message wins over last message",
       {.sessionId = "s1", .message = "Done.", .source = "codex", .lastAssistantMessage = "Go on?"}},
      {"no session", {.message = "Go on?", .source = "codex"}},
      {"empty session", {.sessionId = "", .message = "Go on?", .source = "codex"}},
      {"not a stop", {.hookEventName = "Notification", .sessionId = "s1", .message = "Go on?", .source = "codex"}},
      {"lower-case stop", {.hookEventName = "stop", .sessionId = "s1", .message = "Go on?", .source = "codex"}},
  };
  for (const auto& c : cases) EXPECT_FALSE(CodexEventMapper::turnEndQuestion(stop(c.fields), clock)) << c.what;
  EXPECT_TRUE(CodexEventMapper::turnEndQuestion(
      stop({.sessionId = "s1", .message = "Plan ready [question-issued] see above", .source = "codex-cli"}), clock));
}

}  // namespace
}  // namespace tovix::agents
