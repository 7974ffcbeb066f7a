#include "dashboard/kit/window_selection_border.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowSelectionBorder(const ui::View& face, const ui::Shape& shape, bool selected) {
  return face.overlay(
      ui::StrokeBorder(shape, selected ? 2 : 1).foregroundColor(selected ? WindowColor::ink : WindowColor::border));
}

}  // namespace tovix::dashboard
