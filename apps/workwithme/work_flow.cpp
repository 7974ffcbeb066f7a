#include "apps/workwithme/work_flow.h"

#include <algorithm>

#include "apps/workwithme/own_words.h"

namespace tovix::apps {
namespace {

constexpr std::int64_t kClassicWorkMinutes = 25;
constexpr std::int64_t kClassicRestMinutes = 5;
constexpr int kClassicRounds = 4;

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

std::string ownWordsName(const WorkStep& step, const std::optional<std::string>& flowLabel) {
  if (step.label) return *step.label;
  if (flowLabel) return *flowLabel;
  return std::string(displayName(WorkActivity::other));
}

}  // namespace

WorkFlow WorkFlow::writing() { return WorkFlow{WorkPlan::writing, WorkActivity::write, std::nullopt, {}, 1}; }
WorkFlow WorkFlow::defaultFlow() { return WorkFlow{WorkPlan::classic, WorkActivity::code, std::nullopt, {}, 1}; }

std::vector<WorkStep> WorkFlow::steps() const {
  std::vector<WorkStep> result;
  switch (plan) {
    case WorkPlan::classic:
      for (int round = 0; round < kClassicRounds; ++round) {
        if (round > 0) result.push_back(WorkStep::rest(kClassicRestMinutes));
        result.push_back(WorkStep::work(activity, kClassicWorkMinutes, label));
      }
      return result;
    case WorkPlan::writing:
      return {WorkStep::work(WorkActivity::write, 12), WorkStep::work(WorkActivity::edit, 8)};
    case WorkPlan::custom:
      break;
  }
  std::vector<WorkStep> round = customSteps;
  for (WorkStep& step : round) {
    if (step.kind == WorkStep::Kind::work && step.activity == WorkActivity::other && !step.label) step.label = label;
  }
  // Rounds are built only until the budget is spent: the same result as
  // repeating in full and capping, without building a huge list first.
  std::int64_t budget = kMaxTotalMinutes;
  const std::int64_t rounds = std::max<std::int64_t>(repeatCount, 1);
  for (std::int64_t r = 0; r < rounds && budget > 0 && !round.empty(); ++r) {
    for (const WorkStep& step : round) {
      WorkStep kept = step;
      kept.minutes = std::min(step.minutes, budget);
      budget -= kept.minutes;
      result.push_back(std::move(kept));
      if (budget <= 0) break;
    }
  }
  return result;
}

std::optional<WorkFlow> WorkFlow::clamped() const {
  const std::optional<std::string> ownWords = normalizedOwnWords(label);
  switch (plan) {
    case WorkPlan::classic: {
      const WorkActivity chosen = activity == WorkActivity::edit ? WorkActivity::write : activity;
      return WorkFlow{WorkPlan::classic, chosen, chosen == WorkActivity::other ? ownWords : std::nullopt, {}, 1};
    }
    case WorkPlan::writing:
      return writing();
    case WorkPlan::custom:
      break;
  }
  std::vector<WorkStep> steps;
  for (std::size_t i = 0; i < std::min(customSteps.size(), kMaxCustomSteps); ++i) {
    WorkStep step = customSteps[i].clamped();
    if (step.kind == WorkStep::Kind::work) {
      if (step.activity == WorkActivity::edit) step = WorkStep::work(WorkActivity::write, step.minutes);
      if (step.activity == WorkActivity::other && !step.label) step.label = ownWords;
    }
    steps.push_back(std::move(step));
  }
  const bool hasWork =
      std::any_of(steps.begin(), steps.end(), [](const WorkStep& s) { return s.kind == WorkStep::Kind::work; });
  if (!hasWork) return std::nullopt;
  const std::int64_t total = totalMinutes(steps);
  std::int64_t n = std::clamp<std::int64_t>(repeatCount, 1, kMaxRepeatCount);
  while (n > 1 && total * n > kMaxTotalMinutes) --n;
  return WorkFlow{WorkPlan::custom, WorkActivity::write, std::nullopt, std::move(steps), n};
}

std::string WorkFlow::tileName(const WorkStep& step) const {
  if (step.kind == WorkStep::Kind::rest || !step.activity) return "Break";
  if (*step.activity == WorkActivity::other) return ownWordsName(step, label);
  return std::string(displayName(*step.activity));
}

std::string WorkFlow::stepName(const WorkStep& step) const {
  if (step.kind == WorkStep::Kind::rest || !step.activity) return "rest";
  if (*step.activity == WorkActivity::other) {
    if (step.label || label) return ownWordsName(step, label);
    return apps::stepName(WorkActivity::other);
  }
  return apps::stepName(*step.activity);
}

std::string WorkFlow::shortTitle() const {
  switch (plan) {
    case WorkPlan::classic:
      return "Classic 25/5 \u00D7 4";
    case WorkPlan::writing:
      return "Writing 12 + 8";
    case WorkPlan::custom:
      break;
  }
  if (customSteps.empty() || customSteps.size() > 3) {
    return "Custom, " + std::to_string(customSteps.size()) + " steps";
  }
  std::vector<std::string> parts;
  for (const WorkStep& step : customSteps) parts.push_back(tileName(step) + " " + std::to_string(step.minutes));
  return joined(parts, " + ");
}

std::string WorkFlow::detailText() const {
  std::vector<WorkStep> round;
  std::int64_t rounds = 1;
  switch (plan) {
    case WorkPlan::classic:
      round = {WorkStep::work(activity, kClassicWorkMinutes), WorkStep::rest(kClassicRestMinutes)};
      rounds = kClassicRounds;
      break;
    case WorkPlan::writing:
      round = steps();
      break;
    case WorkPlan::custom:
      round = customSteps;
      rounds = std::max<std::int64_t>(repeatCount, 1);
      break;
  }
  std::vector<std::string> parts;
  for (const WorkStep& step : round) parts.push_back(tileName(step) + " " + std::to_string(step.minutes) + " min");
  std::string text = joined(parts, ", then ");
  if (rounds >= 2) text += ", " + std::to_string(rounds) + " rounds";
  return text;
}

WorkActivity WorkFlow::primaryActivity() const {
  switch (plan) {
    case WorkPlan::classic:
      return activity;
    case WorkPlan::writing:
      return WorkActivity::write;
    case WorkPlan::custom:
      break;
  }
  for (const WorkStep& step : customSteps) {
    if (step.kind == WorkStep::Kind::work) return step.activity.value_or(WorkActivity::other);
  }
  return WorkActivity::other;
}

platform::Date WorkFlow::plannedEnd(platform::Date start) const {
  return start + static_cast<double>(totalMinutes(steps())) * 60.0;
}

std::string WorkFlow::durationText(std::int64_t minutes) {
  if (minutes > -60 && minutes < 60) return std::to_string(minutes) + " min";
  const std::int64_t hours = minutes / 60;
  const std::int64_t rest = minutes % 60;
  if (rest == 0) return std::to_string(hours) + " h";
  return std::to_string(hours) + " h " + std::to_string(rest) + " min";
}

std::int64_t totalMinutes(const std::vector<WorkStep>& steps) {
  std::int64_t total = 0;
  for (const WorkStep& step : steps) total += step.minutes;
  return total;
}

}  // namespace tovix::apps
