#pragma once

#include <QImage>
#include <QPainter>

#include "ui/caret_geometry.h"
#include "ui/display_list.h"
#include "ui/layout_tree.h"
#include "ui/qt/display_list_painter.h"
#include "ui/qt/font_library.h"
#include "ui/qt/qt_text_measurer.h"

namespace tovix::ui {

// Lays views out with Qt's text measurement and draws them.
class ViewRenderer {
 public:
  // `images` must outlive the renderer; without, every image shows as a placeholder.
  explicit ViewRenderer(const FontLibrary& fonts, const ImageLibrary& images = noImages(), DrawingStyle style = {})
      : measurer_(fonts), painter_(fonts, images), style_(style) {}

  LayoutTree layOut(const View& view, Size size, const Environment& environment = {},
                    ViewStates* states = nullptr) const {
    return layout(view, size, measurer_, environment, states);
  }
  DisplayList record(const LayoutTree& tree) const { return ui::record(tree.root(), style_); }
  void paint(QPainter& painter, const DisplayList& list) const { painter_.paint(painter, list); }
  // Adds the focused text field's caret and selection in `tree` to `list`.
  void addCaret(DisplayList& list, const LayoutTree& tree, const std::optional<TextEditing>& editing) const {
    if (const auto caret = caretGeometry(tree, editing, measurer_, style_.primary)) drawCaret(list, *caret);
  }
  // The view drawn on a clear image of `size` points, `scale` pixels to a point.
  QImage image(const View& view, Size size, double scale = 1, const Environment& environment = {}) const;

 private:
  static const ImageLibrary& noImages() {
    static const ImageLibrary none;
    return none;
  }

  QtTextMeasurer measurer_;
  DisplayListPainter painter_;
  DrawingStyle style_;
};

}  // namespace tovix::ui
