#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/font.h"
#include "ui/geometry.h"

namespace tovix::ui {

enum class TruncationMode { head, middle, tail };

struct TextLineLayout {
  std::string text;
  double width = 0;
};

struct TextLayout {
  std::vector<TextLineLayout> lines;
  Size size;
  bool truncated = false;
};

struct TextRequest {
  std::string_view text;
  Font font;
  std::optional<double> maxWidth;  // absent: no wrapping
  std::optional<int> maxLines;     // absent: as many as the text needs
  TruncationMode truncation = TruncationMode::tail;
  double tracking = 0;  // extra points after every character; negative tightens
};

// Breaks text into lines and measures it, and measures symbols (which are drawn
// from an icon font at the size of the current font).
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextLayout measure(const TextRequest& request) const = 0;
  virtual Size measureSymbol(std::string_view name, const Font& font) const = 0;
};

}  // namespace tovix::ui
