#pragma once

#include <optional>
#include <vector>

#include "ui/color.h"
#include "ui/display_list.h"
#include "ui/geometry.h"
#include "ui/layout_tree.h"
#include "ui/text_editing.h"
#include "ui/text_measurer.h"

namespace tovix::ui {

// Where the focused text field shows its caret and selection, in window coordinates.
struct CaretGeometry {
  Rect caret;                   // a thin bar one line tall
  std::vector<Rect> selection;  // one rectangle per line the selection touches
  Color color;                  // the field's text colour
  Point textOrigin;             // the top-left corner of the field's text
  bool operator==(const CaretGeometry&) const = default;
};

// The caret and selection of the focused field in `tree`, measured with
// `measurer`; nullopt when no field is focused. `editing` counts only while it
// holds the field's text; otherwise the field shows what a fresh focus gives.
// Text without a foreground colour is in `primary`.
std::optional<CaretGeometry> caretGeometry(const LayoutTree& tree, const std::optional<TextEditing>& editing,
                                           const TextMeasurer& measurer, Color primary);

// Adds the marks to `list`: the selection behind the field's text and the caret in front of everything.
void drawCaret(DisplayList& list, const CaretGeometry& geometry);

}  // namespace tovix::ui
