#pragma once

#include <functional>
#include <map>
#include <vector>

#include "apps/workwithme/work_activity.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// The activity chips of the classic plan, three to a row.
struct ActivityChipGrid {
  std::vector<WorkActivity> choices;
  WorkActivity selected = WorkActivity::code;
  // Whether the mascot has a pose for an activity; may be empty.
  std::map<WorkActivity, bool> ready;
  std::function<void(WorkActivity)> onSelect;

  static constexpr int kColumns = 3;

  // A chip shows the no-pose dot only where `ready` says false outright.
  bool showsNoPoseDot(WorkActivity activity) const;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
