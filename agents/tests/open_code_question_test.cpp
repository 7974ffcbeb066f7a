#include "agents/open_code_question.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovix::agents {
namespace {

using Strings = std::vector<std::string>;

TEST(OpenCodeQuestion, AnswerListTrimsAndSplitsMultipleChoiceAnswersAtCommas) {
  struct Case {
    std::optional<std::string> answer;  // none: the card left the question out
    std::optional<bool> multiple;
    Strings expected;
  } cases[] = {
      {"red, blue", std::nullopt, {"red, blue"}},
      {"red, blue", false, {"red, blue"}},
      {"red, blue", true, {"red", "blue"}},
      {"  \n red \t", std::nullopt, {"red"}},
      {" red ", true, {"red"}},
      {"a,,b", true, {"a", "b"}},
      {" , ", true, {","}},  // no piece left: the trimmed text itself
      {",,", true, {",,"}},
      {"a, ,b,", true, {"a", "b"}},
      {"", std::nullopt, {}},
      {" \n\t ", true, {}},
      {std::nullopt, std::nullopt, {}},
      {"caf\u00e9,\u00fcber", true, {"caf\u00e9", "\u00fcber"}},
  };
  for (const Case& c : cases) {
    const OpenCodeQuestion question{.question = "Which?", .multiple = c.multiple};
    OpenCodeQuestion::AnswerTexts answers{{"Other?", "ignored"}};
    if (c.answer) answers.emplace("Which?", *c.answer);
    EXPECT_EQ(question.answerList(answers), c.expected) << c.answer.value_or("<none>");
  }
}

TEST(OpenCodeQuestion, AnswerIsLookedUpByTheExactQuestionText) {
  const OpenCodeQuestion question{.question = "Which?"};
  EXPECT_EQ(question.answerList({{"Which? ", "a"}, {"which?", "b"}}), Strings{});
  EXPECT_EQ(question.answerList({{"Which?", "c"}}), Strings{"c"});
}

}  // namespace
}  // namespace tovix::agents
