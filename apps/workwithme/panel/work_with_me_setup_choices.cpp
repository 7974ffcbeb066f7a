#include "apps/workwithme/panel/work_with_me_setup_choices.h"

#include <algorithm>

#include "platform/user_characters.h"

namespace tovix::apps::panel {

namespace {

bool isWork(const WorkStep& step) { return step.kind == WorkStep::Kind::work; }

}  // namespace

std::vector<WorkStep> WorkWithMeSetupChoices::defaultCustomSteps() {
  return {WorkStep::work(WorkActivity::code, 25), WorkStep::rest(5)};
}

WorkWithMeSetupChoices WorkWithMeSetupChoices::seeded(const std::optional<WorkWithMePanelState>& state) {
  const WorkFlow seed = state && state->lastFlow ? *state->lastFlow : WorkFlow::defaultFlow();
  const bool custom = seed.plan == WorkPlan::custom;
  WorkWithMeSetupChoices choices;
  choices.plan = seed.plan;
  choices.activity = seed.plan == WorkPlan::classic ? seed.activity : WorkActivity::code;
  choices.label = seed.label.value_or("");
  choices.customSteps = custom && !seed.customSteps.empty() ? seed.customSteps : defaultCustomSteps();
  choices.repeatCount = custom ? seed.repeatCount : 2;
  return choices;
}

WorkFlow WorkWithMeSetupChoices::chosenFlow() const {
  const std::optional<std::string> name = label.empty() ? std::nullopt : std::optional(label);
  switch (plan) {
    case WorkPlan::classic:
      return WorkFlow{WorkPlan::classic, activity, name, {}, 1};
    case WorkPlan::writing:
      return WorkFlow::writing();
    case WorkPlan::custom:
      break;
  }
  return WorkFlow{WorkPlan::custom, WorkActivity::write, name, customSteps, repeatCount};
}

std::optional<WorkFlow> WorkWithMeSetupChoices::startFlow() const { return chosenFlow().clamped(); }

std::int64_t WorkWithMeSetupChoices::totalMinutes() const {
  const std::optional<WorkFlow> flow = startFlow();
  return flow ? apps::totalMinutes(flow->steps()) : 0;
}

void WorkWithMeSetupChoices::setLabel(std::string text) {
  label = platform::characterCount(text) > kMaxLabelCharacters ? platform::firstCharacters(text, kMaxLabelCharacters)
                                                               : std::move(text);
}

void WorkWithMeSetupChoices::addCustomStep() {
  if (!canAddCustomStep()) return;
  if (!customSteps.empty() && isWork(customSteps.back())) {
    customSteps.push_back(WorkStep::rest(5));
    return;
  }
  const auto lastWork = std::find_if(customSteps.rbegin(), customSteps.rend(), isWork);
  const WorkActivity activity =
      lastWork == customSteps.rend() ? WorkActivity::code : lastWork->activity.value_or(WorkActivity::code);
  customSteps.push_back(WorkStep::work(activity, 25));
}

void WorkWithMeSetupChoices::replaceCustomStep(std::size_t index, WorkStep step) {
  if (index < customSteps.size()) customSteps[index] = std::move(step);
}

void WorkWithMeSetupChoices::removeCustomStep(std::size_t index) {
  if (index < customSteps.size()) customSteps.erase(customSteps.begin() + static_cast<std::ptrdiff_t>(index));
}

bool WorkWithMeSetupChoices::customAsksName() const {
  return std::any_of(customSteps.begin(), customSteps.end(),
                     [](const WorkStep& step) { return step.activity == WorkActivity::other; });
}

}  // namespace tovix::apps::panel
