#pragma once

#include <QPainter>

#include "ui/display_list.h"
#include "ui/qt/font_library.h"
#include "ui/qt/image_library.h"

namespace tovix::ui {

// Executes a display list on a QPainter. Symbols with an icon (see
// symbol_icons.h) are drawn in the Material Icons font when it is installed;
// images from the image library and bitmaps, fitted to their frames with
// their aspect ratio kept; images missing there and other symbols as outlined
// placeholders.
class DisplayListPainter {
 public:
  DisplayListPainter(const FontLibrary& fonts, const ImageLibrary& images) : fonts_(fonts), images_(images) {}

  void paint(QPainter& painter, const DisplayList& list) const;

 private:
  const FontLibrary& fonts_;
  const ImageLibrary& images_;
};

}  // namespace tovix::ui
