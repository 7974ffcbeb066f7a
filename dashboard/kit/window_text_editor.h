#pragma once

#include <string>

#include "ui/binding.h"
#include "ui/view.h"

namespace tovix::dashboard {

// A multi-line text input with a placeholder, as wide as offered and between
// `minHeight` and `maxHeight` tall; longer text scrolls inside it.
struct WindowTextEditor {
  std::string placeholder;
  ui::Binding<std::string> text;
  double minHeight = 80;
  double maxHeight = 200;
  ui::Binding<bool> isFocused = ui::Binding<bool>::constant(false);

  ui::View view() const;
};

}  // namespace tovix::dashboard
