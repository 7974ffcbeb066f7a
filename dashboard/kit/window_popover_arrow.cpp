#include "dashboard/kit/window_popover_arrow.h"

#include <numbers>

#include "dashboard/kit/window_color.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

// The quarter turns, clockwise, that take a trailing tip's edge line to `pointing`'s.
double quarterTurnsFromTrailing(ui::Edge pointing) {
  switch (pointing) {
    case ui::Edge::bottom:
      return 1;
    case ui::Edge::leading:
      return 2;
    case ui::Edge::top:
      return -1;
    case ui::Edge::trailing:
      break;
  }
  return 0;
}

}  // namespace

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
  // A trailing tip's edge line is the outline of the 13.5-point square in the
  // bottom-leading corner, from its top-leading corner half way round; the
  // other tips turn it about the centre by quarter turns.
  const ui::View trailingEdge =
      ui::Stroke(ui::Shape{}.trimmed(0, 0.5), 1)
          .foregroundColor(WindowColor::popoverEdge)
          .frame(ui::FixedFrame{.width = 13.5, .height = 13.5})
          .frame(ui::FixedFrame{.width = 14, .height = 14, .alignment = ui::Alignment::bottomLeading()});
  const ui::View edge = ui::rotationEffect(trailingEdge, quarterTurnsFromTrailing(pointing) * std::numbers::pi / 2);
  return ui::rotationEffect(ui::ZStack({square, edge}), std::numbers::pi / 4);
}

}  // namespace tovix::dashboard
