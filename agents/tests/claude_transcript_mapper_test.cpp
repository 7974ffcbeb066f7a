#include "agents/claude_transcript_mapper.h"

#include <gtest/gtest.h>

namespace tovix::agents {
namespace {

using Mapper = ClaudeTranscriptMapper;

TEST(ClaudeTranscriptMapperTest, ClassifiesUserLines) {
  struct Case {
    const char* line;
    bool prompt;
    bool interrupt;
  };
  const Case cases[] = {
      {R"({"type":"user","message":{"role":"user","content":"fix the bug"}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":"   "}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":[{"type":"text","text":"[Request interrupted by user]"}]}})",
       false, true},
      {R"({"type":"user","message":{"role":"user","content":"[Request interrupted by user for tool use]"}})", false,
       false},
      {R"({"type":"user","isMeta":true,"message":{"role":"user","content":"[Request interrupted by user]"}})", false,
       false},
      {R"({"type":"user","isSidechain":true,"message":{"role":"user","content":"hi"}})", false, false},
      {R"({"type":"user","isMeta":"true","message":{"role":"user","content":"hi"}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":"  <command-name>/clear</command-name>"}})", false, false},
      {R"({"type":"user","message":{"role":"user","content":"\n<local-command-stdout>x"}})", false, false},
      {R"({"type":"user","message":{"role":"user","content":"run <command-name>"}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":[{"type":"tool_result","content":"ok"},{"type":"text","text":"x"}]}})",
       false, false},
      {R"({"type":"user","message":{"role":"user","content":[{"type":"image","source":{}}]}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":[]}})", true, false},
      {R"({"type":"user","message":{"role":"user","content":["text", {"text":"x"}]}})", false, false},
      {R"({"type":"user","message":{"role":"user"}})", false, false},
      {R"({"type":"user","message":{"role":"assistant","content":"hi"}})", false, false},
      {R"({"type":"assistant","message":{"role":"user","content":"hi"}})", false, false},
      {R"(not json)", false, false},
      {R"([{"type":"user"}])", false, false},
      {R"({"type":"user","message":{"role":"user","content":"cut)", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mapper::isUserPrompt(c.line), c.prompt) << c.line;
    EXPECT_EQ(Mapper::isUserInterrupt(c.line), c.interrupt) << c.line;
  }
}

TEST(ClaudeTranscriptMapperTest, ReadsAssistantTurnsWithUsage) {
  const auto turn = Mapper::assistantTurn(
      R"({"type":"assistant","sessionId":"s1","cwd":"/p","message":{"role":"assistant","model":"m",)"
      R"("stop_reason":"end_turn","usage":{"input_tokens":12,"output_tokens":"7","cache_read_input_tokens":3.9}}})");
  ASSERT_TRUE(turn);
  EXPECT_EQ(*turn, (Mapper::AssistantTurn{"s1", "/p", "m", 12, 7, 3, 0, "end_turn"}));

  const auto withoutModel =
      Mapper::assistantTurn(R"({"message":{"role":"assistant","usage":{"input_tokens":"+5","output_tokens":"1.5"}}})");
  ASSERT_TRUE(withoutModel);
  EXPECT_FALSE(withoutModel->model);
  EXPECT_EQ(withoutModel->inputTokens, 5);
  EXPECT_EQ(withoutModel->outputTokens, 0);

  for (const char* line : {R"({"message":{"role":"assistant","model":"m"}})",
                           R"({"message":{"role":"user","usage":{}}})", R"({"message":{}})", "[]", "{"}) {
    EXPECT_FALSE(Mapper::assistantTurn(line)) << line;
  }
}

TEST(ClaudeTranscriptMapperTest, ReadsTurnDurationAndSessionId) {
  EXPECT_TRUE(Mapper::isTurnDuration(R"({"type":"system","subtype":"turn_duration","durationMs":5})"));
  EXPECT_FALSE(Mapper::isTurnDuration(R"({"type":"system","subtype":"compact"})"));
  EXPECT_EQ(Mapper::sessionId(R"({"sessionId":""})"), "");
  EXPECT_FALSE(Mapper::sessionId(R"({"sessionId":5})"));
  EXPECT_FALSE(Mapper::sessionId("nope"));
}

}  // namespace
}  // namespace tovix::agents
