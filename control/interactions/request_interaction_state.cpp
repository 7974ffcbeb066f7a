#include "control/interactions/request_interaction_state.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace tovix::control {
namespace {

template <class Map>
const typename Map::mapped_type* find(const Map& map, const std::string& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// UTF-8 bytes order like code points, so sorting the composed forms sorts by
// character without a locale.
std::string joinedInCanonicalOrder(const std::set<std::string>& labels) {
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const auto& label : labels) keyed.emplace_back(platform::canonicallyComposed(label), label);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string joined;
  for (std::size_t i = 0; i < keyed.size(); ++i) joined += (i ? ", " : "") + keyed[i].second;
  return joined;
}

}  // namespace

std::map<std::string, std::string> RequestInteractionState::buildAnswers(
    const std::vector<ParsedQuestion>& questions) const {
  sequence_.check();
  std::map<std::string, std::string> answers;
  for (const auto& question : questions) {
    const auto& key = question.question;
    std::string answer;
    if (usingCustom_.count(key)) {
      if (const auto* typed = find(customInputs_, key)) answer = *typed;
    } else if (question.multiSelect) {
      if (const auto* labels = find(multiSelections_, key)) answer = joinedInCanonicalOrder(*labels);
    } else if (const auto* label = find(selections_, key)) {
      answer = *label;
    }
    answers[key] = std::move(answer);
  }
  return answers;
}

bool RequestInteractionState::allAnswered(const std::vector<ParsedQuestion>& questions) const {
  sequence_.check();
  return std::all_of(questions.begin(), questions.end(), [&](const ParsedQuestion& question) {
    const auto& key = question.question;
    if (usingCustom_.count(key)) {
      const auto* typed = find(customInputs_, key);
      return typed && !typed->empty();
    }
    if (question.multiSelect) {
      const auto* labels = find(multiSelections_, key);
      return labels && !labels->empty();
    }
    return selections_.count(key) > 0;
  });
}

}  // namespace tovix::control
