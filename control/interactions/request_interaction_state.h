#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/interactions/parsed_question.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::control {

// What a request card remembers between drawings, shared by every view of
// one interaction: the plan option and feedback, the answers picked on a
// question card, the question on show and whether the content is expanded.
// Answers are keyed by the question's text. A question in usingCustom is
// answered by its own typed text whatever else it holds; keeping the fields
// consistent is the card's job. A write that changes a field tells the
// observers. Main thread only.
class RequestInteractionState {
 public:
  int selectedOption() const { return selectedOption_; }
  const std::string& feedbackText() const { return feedbackText_; }
  const std::map<std::string, std::string>& selections() const { return selections_; }
  const std::map<std::string, std::set<std::string>>& multiSelections() const { return multiSelections_; }
  const std::map<std::string, std::string>& customInputs() const { return customInputs_; }
  const std::set<std::string>& usingCustom() const { return usingCustom_; }
  int currentQuestionIndex() const { return currentQuestionIndex_; }
  bool isContentExpanded() const { return isContentExpanded_; }

  void setSelectedOption(int value) { assign(selectedOption_, value); }
  void setFeedbackText(std::string value) { assign(feedbackText_, std::move(value)); }
  void setSelections(std::map<std::string, std::string> value) { assign(selections_, std::move(value)); }
  void setMultiSelections(std::map<std::string, std::set<std::string>> value) {
    assign(multiSelections_, std::move(value));
  }
  void setCustomInputs(std::map<std::string, std::string> value) { assign(customInputs_, std::move(value)); }
  void setUsingCustom(std::set<std::string> value) { assign(usingCustom_, std::move(value)); }
  void setCurrentQuestionIndex(int value) { assign(currentQuestionIndex_, value); }
  void setContentExpanded(bool value) { assign(isContentExpanded_, value); }

  platform::Connection observe(std::function<void()> onChange) { return changed_.connect(std::move(onChange)); }

  // Question text to answer for every question, answered or not (then the
  // empty text). Several labels of a multiple-choice question are sorted by
  // code point after canonical composition and joined with ", "; typed
  // answers are kept exactly as typed.
  std::map<std::string, std::string> buildAnswers(const std::vector<ParsedQuestion>& questions) const;
  // Whether every question has an answer: typed text that is not empty, at
  // least one label, or a chosen label. True for no questions.
  bool allAnswered(const std::vector<ParsedQuestion>& questions) const;

 private:
  template <class T>
  void assign(T& field, T value) {
    sequence_.check();
    if (field == value) return;
    field = std::move(value);
    changed_.emit();
  }

  int selectedOption_ = 1;
  std::string feedbackText_;
  std::map<std::string, std::string> selections_;
  std::map<std::string, std::set<std::string>> multiSelections_;
  std::map<std::string, std::string> customInputs_;
  std::set<std::string> usingCustom_;
  int currentQuestionIndex_ = 0;
  bool isContentExpanded_ = false;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"RequestInteractionState"};
};

}  // namespace tovix::control
