#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "apps/workwithme/panel/work_with_me_setup_choices.h"
#include "ui/state.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// The page of the work-with-me panel where the user sets a session up: the
// plan chips, the chosen plan's block and Start, drawn from and editing the
// panel's setup choices.
struct WorkWithMeSetupPage {
  // The mascot as the texts name it.
  std::string mascotName;
  std::map<WorkActivity, bool> readiness;
  std::function<void(const WorkWithMeSetupChoices&)> start;
  std::function<void()> close;

  // "Biscuit has no tidy up pose yet, ..." while `activity` is known to lack a pose.
  std::optional<std::string> noPoseHint(WorkActivity activity) const;

  ui::View view(const ui::State<WorkWithMeSetupChoices>& choices) const;
};

}  // namespace tovix::apps::panel
