#include "dashboard/kit/window_popover_arrow.h"

#include <numbers>

#include "dashboard/kit/window_color.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

std::array<ui::Point, 3> WindowPopoverArrow::edgeLine() const {
  switch (pointing) {
    case ui::Edge::leading:
      return {{{0.5, 0}, {0.5, 13.5}, {14, 13.5}}};
    case ui::Edge::bottom:
      return {{{13.5, 0}, {13.5, 13.5}, {0, 13.5}}};
    case ui::Edge::trailing:
      return {{{0, 0.5}, {13.5, 0.5}, {13.5, 14}}};
    case ui::Edge::top:
      break;
  }
  return {{{0.5, 14}, {0.5, 0.5}, {14, 0.5}}};
}

ui::View WindowPopoverArrow::view() const {
  const ui::View square =
      ui::Rectangle().foregroundColor(WindowColor::white).frame(ui::FixedFrame{.width = 14, .height = 14});
  return ui::rotationEffect(square, std::numbers::pi / 4);
}

}  // namespace tovix::dashboard
