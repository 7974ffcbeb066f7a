#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/interactions/interaction_request.h"
#include "platform/testing/captured_log.h"

namespace tovix::control {
namespace {

using agents::AnyCodable;
using Style = InteractionRequestStyle;

AnyCodable::Map input(const nlohmann::json& object) { return AnyCodable::mapFromJson(object); }

InteractionRequest requestWith(std::optional<std::string> toolName, std::optional<AnyCodable::Map> toolInput,
                               std::optional<std::string> notificationType = std::nullopt) {
  return {.id = platform::Uuid::random(),
          .toolName = std::move(toolName),
          .toolInput = std::move(toolInput),
          .notificationType = std::move(notificationType),
          .assistantDisplayName = "Claude Code"};
}

const nlohmann::json kQuestions = nlohmann::json::parse(R"([
  {"question": "Which database?", "header": "Storage", "multiSelect": true,
   "options": [{"label": "SQLite", "description": "embedded"}, {"label": 3}, "plain", {"label": "Postgres"}]},
  {"header": "no question here"},
  "not an object",
  {"question": "Run the migrations?", "multiSelect": 1}
])");

const nlohmann::json kCleanQuestions = nlohmann::json::parse(R"([
  {"question": "Which database?", "options": [{"label": "SQLite"}]},
  {"question": "Run the migrations?"}
])");

TEST(InteractionRequestViewsTest, ViewsFollowTheKindOfRequest) {
  struct Case {
    const char* name;
    InteractionRequest request;
    Style style;
    std::string preview;
    std::string fullText;
    std::size_t questions;
  };
  const Case cases[] = {
      {"tool approval", requestWith("Bash", input({{"command", "npm test"}, {"description", "Run tests"}})),
       Style::toolApproval, "npm test", "npm test", 0},
      {"plan approval despite questions and a form type",
       requestWith("ExitPlanMode", input({{"plan", "Step 1"}, {"questions", kQuestions}}), "elicitation_dialog"),
       Style::planApproval, "Step 1", "plan: Step 1", 0},
      {"question", requestWith("AskUserQuestion", input({{"questions", kCleanQuestions}})), Style::question,
       "Which database?", "Which database?\n\nRun the migrations?", 2},
      {"questions that do not parse make a form",
       requestWith("AskUserQuestion", input({{"questions", nlohmann::json::array({{{"header", "h"}}})}}),
                   "elicitation_dialog"),
       Style::form, "", "", 0},
      {"form", requestWith(std::nullopt, input({{"message", "Your name?"}}), "elicitation_dialog"), Style::form,
       "Your name?", "message: Your name?", 0},
      {"questions of another tool", requestWith("Task", input({{"questions", kCleanQuestions}})), Style::toolApproval,
       "Which database?", "Which database?\n\nRun the migrations?", 0},
      {"no input", requestWith("Bash", std::nullopt), Style::toolApproval, "", "", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.request.displayRequestStyle(), c.style) << c.name;
    EXPECT_EQ(c.request.toolInputPreview(), c.preview) << c.name;
    EXPECT_EQ(c.request.fullToolInputText(), c.fullText) << c.name;
    EXPECT_EQ(c.request.parsedQuestions().value_or(std::vector<ParsedQuestion>{}).size(), c.questions) << c.name;
  }
}

TEST(InteractionRequestViewsTest, PreviewAndFullTextPickTheirSourceByRule) {
  struct Case {
    const char* name;
    nlohmann::json input;
    std::string preview;
    std::string fullText;
  };
  const Case cases[] = {
      {"command before file_path", {{"command", "ls -la"}, {"file_path", "/w/a.txt"}}, "ls -la", "ls -la"},
      {"an empty command still wins", {{"command", ""}, {"file_path", "/w/a.txt"}}, "", ""},
      {"cmd", {{"cmd", "make"}, {"path", "/w"}}, "make", "make"},
      {"content is shown in full, the path previewed", {{"file_path", "/w/a.txt"}, {"content", "hello"}}, "/w/a.txt",
       "hello"},
      {"an edit is a diff", {{"file_path", "/w/a.txt"}, {"old_string", "x = 1"}, {"new_string", "x = 2"}}, "/w/a.txt",
       "/w/a.txt\n\n-x = 1\n+x = 2"},
      {"an edit without new_string is its path", {{"file_path", "/w/a.txt"}, {"old_string", "x"}}, "/w/a.txt",
       "/w/a.txt"},
      {"path previews, then key lines", {{"path", "/w/src"}, {"pattern", "*.h"}}, "/w/src",
       "path: /w/src\npattern: *.h"},
      {"questions: the first previews, all are shown",
       {{"questions", {{{"question", "A?"}}, {{"header", "none"}}, {{"question", "B?"}}}}},
       "A?",
       "A?\n\nB?"},
      {"questions with a non-object are no list of objects",
       {{"questions", {{{"question", "A?"}}, "B?"}}, {"other", "zzz"}},
       "zzz",
       "other: zzz"},
      {"prompt", {{"prompt", "  Explore the repo  "}, {"agent", ""}}, "Explore the repo", "Explore the repo"},
      {"only a number and an empty string", {{"n", 3}, {"s", ""}}, "", ""},
      {"key lines skip empty and non-text values", {{"a", "1"}, {"b", ""}, {"c", 2}, {"d", "4"}}, "1", "a: 1\nd: 4"},
      {"line feeds and runs of spaces", {{"command", "git commit\n  -m  'x'"}}, "git commit -m 'x'",
       "git commit\n  -m  'x'"},
      {"spaces and tabs are trimmed, line breaks kept", {{"command", "\t echo hi\n\t "}}, "echo hi", "echo hi\n"},
  };
  for (const auto& c : cases) {
    const auto request = requestWith("Tool", input(c.input));
    EXPECT_EQ(request.toolInputPreview(), c.preview) << c.name;
    EXPECT_EQ(request.fullToolInputText(), c.fullText) << c.name;
  }
}

TEST(InteractionRequestViewsTest, PreviewIsCutAfterTwoHundredCharacters) {
  const auto preview = [](const std::string& command) {
    return requestWith("Bash", input({{"command", command}})).toolInputPreview();
  };
  EXPECT_EQ(preview(std::string(250, 'a')), std::string(200, 'a') + "...");
  EXPECT_EQ(preview(std::string(200, 'a')), std::string(200, 'a'));
  // A thumbs-up with a skin tone is one character of eight bytes.
  const std::string thumbs = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
  EXPECT_EQ(preview(std::string(199, 'a') + thumbs), std::string(199, 'a') + thumbs);
  EXPECT_EQ(preview(std::string(199, 'a') + thumbs + thumbs), std::string(199, 'a') + thumbs + "...");
}

TEST(InteractionRequestViewsTest, ToolInputValuesArePlainJson) {
  const nlohmann::json object = {{"command", "ls"}, {"timeout", 5}, {"nested", {{"list", {1, "two", nullptr}}}}};
  EXPECT_EQ(requestWith("Bash", input(object)).toolInputValues(), object);
  EXPECT_EQ(requestWith("Bash", std::nullopt).toolInputValues(), nlohmann::json::object());
}

TEST(InteractionRequestViewsTest, QuestionsParseFieldByField) {
  const auto questions = requestWith("AskUserQuestion", input({{"questions", kQuestions}})).parsedQuestions();
  ASSERT_TRUE(questions);
  const std::vector<ParsedQuestion> expected = {
      {.question = "Which database?",
       .header = "Storage",
       .options = {{"SQLite", "embedded"}, {"Postgres", std::nullopt}},
       .multiSelect = true},
      {.question = "Run the migrations?", .header = std::nullopt, .options = {}, .multiSelect = false},
  };
  EXPECT_EQ(*questions, expected);
}

TEST(InteractionRequestViewsTest, QuestionsThatAreNoListAreReportedOnce) {
  const platform::testing::CapturedLog log;
  EXPECT_EQ(requestWith("AskUserQuestion", input({{"questions", "Which one?"}})).parsedQuestions(), std::nullopt);
  EXPECT_EQ(requestWith("AskUserQuestion", input({{"questions", nlohmann::json::array()}})).parsedQuestions(),
            std::nullopt);
  EXPECT_EQ(requestWith("AskUserQuestion", input({{"other", 1}})).parsedQuestions(), std::nullopt);
  EXPECT_EQ(requestWith("AskUserQuestion", std::nullopt).parsedQuestions(), std::nullopt);
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"[tovix-desktop] parsedQuestions: unexpected type for questions: string"});
}

}  // namespace
}  // namespace tovix::control
