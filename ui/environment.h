#pragma once

#include <optional>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/text_measurer.h"

namespace tovix::ui {

// Values a view passes down to everything inside it.
struct Environment {
  bool disabled = false;
  std::optional<Color> foregroundColor;  // absent: the primary text colour
  Font font;
  std::optional<int> lineLimit;
  TruncationMode truncation = TruncationMode::tail;
};

}  // namespace tovix::ui
