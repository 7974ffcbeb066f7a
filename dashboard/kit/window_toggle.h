#pragma once

#include <string>

#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// The kit's on/off switch: a capsule track with a white knob at its leading
// end when off and its trailing end when on. A dimmed switch is faded and
// lets clicks pass.
struct WindowToggle {
  ui::Binding<bool> isOn;
  bool dimmed = false;
  std::string accessibilityLabel;

  ui::View view() const;
};

}  // namespace tovix::dashboard
