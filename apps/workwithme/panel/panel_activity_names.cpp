#include "apps/workwithme/panel/panel_activity_names.h"

namespace tovix::apps::panel {

std::string_view chipText(WorkActivity activity) {
  return activity == WorkActivity::other ? "Other" : displayName(activity);
}

std::string_view stepRowName(std::optional<WorkActivity> activity) {
  return displayName(activity.value_or(WorkActivity::other));
}

std::string_view stepRowLabel(const WorkStep& step) {
  return step.kind == WorkStep::Kind::rest ? "Rest" : stepRowName(step.activity);
}

}  // namespace tovix::apps::panel
