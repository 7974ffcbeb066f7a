#pragma once

#include "ui/text_measurer.h"

namespace tovix::ui::testing {

// A measurer with round numbers: every character advances advanceRatio times
// the font size (plus the request's tracking), every line is lineHeightRatio times the font size tall, and
// a symbol is a square of the font size. Lines break at spaces, and inside
// words only when a word is wider than a line.
class FixedTextMeasurer : public TextMeasurer {
 public:
  explicit FixedTextMeasurer(double advanceRatio = 0.5, double lineHeightRatio = 1.2)
      : advanceRatio_(advanceRatio), lineHeightRatio_(lineHeightRatio) {}

  TextLayout measure(const TextRequest& request) const override;
  Size measureSymbol(std::string_view name, const Font& font) const override;

 private:
  double advanceRatio_;
  double lineHeightRatio_;
};

}  // namespace tovix::ui::testing
