#pragma once

#include <QPainter>

#include "ui/display_list.h"
#include "ui/qt/font_library.h"

namespace tovix::ui {

// Executes a display list on a QPainter. Symbols with an icon (see
// symbol_icons.h) are drawn in the Material Icons font when it is installed;
// images and other symbols, which have no artwork yet, as outlined placeholders.
class DisplayListPainter {
 public:
  explicit DisplayListPainter(const FontLibrary& fonts) : fonts_(fonts) {}

  void paint(QPainter& painter, const DisplayList& list) const;

 private:
  const FontLibrary& fonts_;
};

}  // namespace tovix::ui
