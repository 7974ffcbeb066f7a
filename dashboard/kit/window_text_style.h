#pragma once

#include <optional>

#include "ui/font.h"

namespace tovix::dashboard {

// A named text look of the dashboard.
struct WindowTextStyle {
  double size = 13;
  ui::FontWeight weight = ui::FontWeight::regular;
  double tracking = 0;  // points between letters; negative tightens
  bool monospacedDigits = false;
  bool uppercase = false;
  std::optional<double> lineHeight;  // the height windowLineBox gives the text's box
  bool isMonospaced = false;         // the system monospaced font instead of the brand face

  // This style at `newSize`, with tracking and line height scaled alike. A size
  // below 1 counts as 1 when scaling.
  WindowTextStyle sized(double newSize) const;

  // The brand face for the weight, or the system monospaced family.
  ui::Font font() const;

  bool operator==(const WindowTextStyle&) const = default;
};

}  // namespace tovix::dashboard
