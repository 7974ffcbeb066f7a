#include "dashboard/kit/window_input_chrome.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowInputChrome(const ui::View& input, bool emphasised) {
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, WindowRadius::control, true};
  return input.background(ui::ShapeView(shape).foregroundColor(WindowColor::white))
      .overlay(ui::StrokeBorder(shape, emphasised ? 1.5 : 1)
                   .foregroundColor(emphasised ? WindowColor::ink : WindowColor::border));
}

}  // namespace tovix::dashboard
