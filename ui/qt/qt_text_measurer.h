#pragma once

#include "ui/qt/font_library.h"
#include "ui/text_measurer.h"

namespace tovix::ui {

// Measures text with Qt's shaping and line breaking, in the fonts the
// library resolves. Needs a QGuiApplication.
class QtTextMeasurer : public TextMeasurer {
 public:
  explicit QtTextMeasurer(const FontLibrary& fonts) : fonts_(fonts) {}

  TextLayout measure(const TextRequest& request) const override;
  Size measureSymbol(std::string_view name, const Font& font) const override;

 private:
  const FontLibrary& fonts_;
};

}  // namespace tovix::ui
