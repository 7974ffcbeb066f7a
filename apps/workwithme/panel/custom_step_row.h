#pragma once

#include <cstdint>
#include <functional>

#include "apps/workwithme/work_step.h"
#include "ui/view.h"

namespace tovix::apps::panel {

// One editable step of a custom plan: a menu of what it is, its minutes and a
// remove button.
struct CustomStepRow {
  WorkStep step;
  bool canRemove = true;
  std::function<void(WorkStep)> onChange;
  std::function<void()> onRemove;

  static constexpr std::int64_t kMaxWorkMinutes = 180;
  static constexpr std::int64_t kMaxRestMinutes = 60;

  // The replacement steps the row reports: the step as `activity` (a rest
  // step becomes 25 minutes of work), as a rest (a work step becomes 5
  // minutes of rest), or with `minutes` as its stepper sets them. Labels drop.
  WorkStep choosing(WorkActivity activity) const;
  WorkStep choosingRest() const;
  WorkStep withMinutes(std::int64_t minutes) const;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
