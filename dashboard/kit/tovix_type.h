#pragma once

#include <string>

#include "dashboard/kit/window_fonts.h"
#include "ui/font.h"

namespace tovix::dashboard {

// The overlay side's fonts, all of the brand face.
class TovixType {
  static ui::Font brand(double size, ui::FontWeight weight) {
    return {std::string(WindowFonts::bricolage(weight)), size, weight};
  }

 public:
  TovixType() = delete;

  static inline const ui::Font section = brand(18, ui::FontWeight::semibold);
  static inline const ui::Font label = brand(14, ui::FontWeight::semibold);
  static inline const ui::Font body = brand(13, ui::FontWeight::regular);
  static inline const ui::Font caption = brand(12, ui::FontWeight::regular);
  static inline const ui::Font metadata = brand(11, ui::FontWeight::medium);
};

}  // namespace tovix::dashboard
