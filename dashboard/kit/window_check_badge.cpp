#include "dashboard/kit/window_check_badge.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowCheckBadge::view() const {
  return ui::ZStack(
      {ui::Circle().foregroundColor(WindowColor::ink).frame(ui::FixedFrame{.width = size, .height = size}),
       ui::Symbol("checkmark")
           .font(ui::Font{"", size * 0.55, ui::FontWeight::heavy})
           .foregroundColor(ui::Color::white())});
}

}  // namespace tovix::dashboard
