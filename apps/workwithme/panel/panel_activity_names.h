#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "apps/workwithme/work_activity.h"
#include "apps/workwithme/work_step.h"

namespace tovix::apps::panel {

// The activities the panel offers, in order; edit is never offered.
inline constexpr std::array<WorkActivity, 7> kPanelActivityChoices = {
    WorkActivity::write, WorkActivity::code,     WorkActivity::read, WorkActivity::study,
    WorkActivity::tidy,  WorkActivity::exercise, WorkActivity::other};

// The text of an activity's chip: other reads "Other".
std::string_view chipText(WorkActivity activity);
// What a step's row and menu call an activity: other, or none, reads "Your own".
std::string_view stepRowName(std::optional<WorkActivity> activity);
// "Rest" for a rest step, else the row name of its activity.
std::string_view stepRowLabel(const WorkStep& step);

}  // namespace tovix::apps::panel
