#include "control/interactions/request_interaction_state.h"

#include <gtest/gtest.h>

namespace tovix::control {
namespace {

ParsedQuestion single(std::string text) { return {.question = std::move(text), .header = "Header"}; }
ParsedQuestion multiple(std::string text) { return {.question = std::move(text), .multiSelect = true}; }

TEST(RequestInteractionState, StartsAtTheCardsDefaults) {
  const RequestInteractionState state;
  EXPECT_EQ(state.selectedOption(), 1);
  EXPECT_EQ(state.feedbackText(), "");
  EXPECT_TRUE(state.selections().empty());
  EXPECT_TRUE(state.multiSelections().empty());
  EXPECT_TRUE(state.customInputs().empty());
  EXPECT_TRUE(state.usingCustom().empty());
  EXPECT_EQ(state.currentQuestionIndex(), 0);
  EXPECT_FALSE(state.isContentExpanded());
}

TEST(RequestInteractionState, EveryQuestionGetsAnAnswerKeyedByItsText) {
  RequestInteractionState state;
  state.setSelections({{"Colour?", "Blue"}, {"Typed?", "Listed"}, {"Header", "not a key"}});
  state.setMultiSelections({{"Fruits?", {"pear", "Apple", "\xC3\xA9" "clair", "banana", "e\xCC\x81" "tude"}}});
  state.setCustomInputs({{"Typed?", "  my own  "}});
  state.setUsingCustom({"Typed?", "Blank?"});

  const std::vector questions = {single("Colour?"), multiple("Fruits?"), single("Typed?"), single("Blank?"),
                                 single("Unanswered?"), multiple("None?")};
  EXPECT_EQ(state.buildAnswers(questions), (std::map<std::string, std::string>{
                                               {"Colour?", "Blue"},
                                               // Upper case first; the composed and the decomposed e with acute
                                               // sort as one character, after every ASCII letter.
                                               {"Fruits?", "Apple, banana, pear, \xC3\xA9" "clair, e\xCC\x81" "tude"},
                                               {"Typed?", "  my own  "},
                                               {"Blank?", ""},
                                               {"Unanswered?", ""},
                                               {"None?", ""}}));
  EXPECT_FALSE(state.allAnswered(questions));
  EXPECT_TRUE(state.buildAnswers({}).empty());
}

TEST(RequestInteractionState, AllAnsweredAsksForAnAnswerOfTheActiveKind) {
  struct Case {
    const char* what;
    ParsedQuestion question;
    std::map<std::string, std::string> selections;
    std::map<std::string, std::set<std::string>> multiSelections;
    std::map<std::string, std::string> customInputs;
    std::set<std::string> usingCustom;
    bool answered;
  };
  const std::vector<Case> cases = {
      {"a chosen label", single("Q"), {{"Q", "A"}}, {}, {}, {}, true},
      {"an empty label is a choice", single("Q"), {{"Q", ""}}, {}, {}, {}, true},
      {"nothing chosen", single("Q"), {}, {}, {}, {}, false},
      {"labels of a multiple choice", multiple("Q"), {}, {{"Q", {"A"}}}, {}, {}, true},
      {"an empty set", multiple("Q"), {}, {{"Q", {}}}, {}, {}, false},
      {"a single label does not answer a multiple choice", multiple("Q"), {{"Q", "A"}}, {}, {}, {}, false},
      {"typed blanks", single("Q"), {}, {}, {{"Q", "  "}}, {"Q"}, true},
      {"typed nothing, though a label was chosen", single("Q"), {{"Q", "A"}}, {}, {{"Q", ""}}, {"Q"}, false},
      {"own answer without text", multiple("Q"), {}, {{"Q", {"A"}}}, {}, {"Q"}, false},
      {"typed text that is not active", single("Q"), {}, {}, {{"Q", "mine"}}, {}, false},
  };
  for (const auto& c : cases) {
    RequestInteractionState state;
    state.setSelections(c.selections);
    state.setMultiSelections(c.multiSelections);
    state.setCustomInputs(c.customInputs);
    state.setUsingCustom(c.usingCustom);
    EXPECT_EQ(state.allAnswered({c.question}), c.answered) << c.what;
  }
  EXPECT_TRUE(RequestInteractionState().allAnswered({}));
}

TEST(RequestInteractionState, OnlyChangesAreObserved) {
  RequestInteractionState state;
  int changes = 0;
  const auto connection = state.observe([&] { ++changes; });
  state.setFeedbackText("shorter");
  state.setFeedbackText("shorter");
  state.setSelectedOption(1);
  state.setContentExpanded(true);
  state.setSelections({{"Q", "A"}});
  state.setSelections({{"Q", "A"}});
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(state.feedbackText(), "shorter");
  EXPECT_TRUE(state.isContentExpanded());
}

}  // namespace
}  // namespace tovix::control
