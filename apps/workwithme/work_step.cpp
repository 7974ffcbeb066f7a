#include "apps/workwithme/work_step.h"

#include <algorithm>

#include "apps/workwithme/own_words.h"

namespace tovix::apps {

WorkStep WorkStep::work(WorkActivity activity, std::int64_t minutes, std::optional<std::string> label) {
  if (activity != WorkActivity::other) label.reset();
  return WorkStep{Kind::work, activity, minutes, std::move(label)};
}

WorkStep WorkStep::clamped() const {
  const std::int64_t atLeastOne = std::max<std::int64_t>(minutes, 1);
  if (kind == Kind::rest) return rest(std::min<std::int64_t>(atLeastOne, 60));
  const WorkActivity chosen = activity.value_or(WorkActivity::other);
  return work(chosen, std::min<std::int64_t>(atLeastOne, 180),
              chosen == WorkActivity::other ? normalizedOwnWords(label) : std::nullopt);
}

std::optional<std::string> WorkStep::ownAction() const {
  if (kind != Kind::work || activity != WorkActivity::other || !label) return std::nullopt;
  return ownWordsActionName(*label);
}

std::string_view rawValue(WorkStep::Kind kind) { return kind == WorkStep::Kind::work ? "work" : "rest"; }

}  // namespace tovix::apps
