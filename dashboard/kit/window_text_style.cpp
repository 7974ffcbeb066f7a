#include "dashboard/kit/window_text_style.h"

#include <algorithm>
#include <string>

#include "dashboard/kit/window_fonts.h"

namespace tovix::dashboard {

WindowTextStyle WindowTextStyle::sized(double newSize) const {
  const double base = std::max(size, 1.0);
  WindowTextStyle copy = *this;
  copy.size = newSize;
  copy.tracking = tracking / base * newSize;
  if (lineHeight) copy.lineHeight = *lineHeight / base * newSize;
  return copy;
}

ui::Font WindowTextStyle::font() const {
  const std::string_view family = isMonospaced ? WindowFonts::systemMonospaced : WindowFonts::bricolage(weight);
  return {std::string(family), size, weight};
}

}  // namespace tovix::dashboard
