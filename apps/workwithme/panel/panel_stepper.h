#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/view.h"

namespace tovix::apps::panel {

// A small stepper: its label, then a minus and a plus that move `value` by
// `step`, never past the bounds (from 5, a step of 5 down within 1...180
// gives 1). Each change reports the new value.
struct PanelStepper {
  std::string label;
  std::int64_t value = 0;
  std::int64_t lower = 0;
  std::int64_t upper = 0;
  std::int64_t step = 1;
  std::function<void(std::int64_t)> onChange;

  std::int64_t incremented() const;
  std::int64_t decremented() const;

  ui::View view() const;
};

}  // namespace tovix::apps::panel
