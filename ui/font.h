#pragma once

#include <string>

namespace tovix::ui {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// A font by family name; an empty family is the system font.
struct Font {
  std::string family;
  double size = 13;
  FontWeight weight = FontWeight::regular;
  bool operator==(const Font&) const = default;
};

}  // namespace tovix::ui
