#pragma once

#include <QPainter>

#include "ui/display_list.h"
#include "ui/qt/font_library.h"

namespace tovix::ui {

// Executes a display list on a QPainter. Images and symbols, which have no
// artwork yet, are drawn as outlined placeholders.
class DisplayListPainter {
 public:
  explicit DisplayListPainter(const FontLibrary& fonts) : fonts_(fonts) {}

  void paint(QPainter& painter, const DisplayList& list) const;

 private:
  const FontLibrary& fonts_;
};

}  // namespace tovix::ui
