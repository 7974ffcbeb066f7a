#include "dashboard/connect_rows/agent_connection_dot.h"

#include "dashboard/kit/window_color.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View ringed(ui::Color ring, double lineWidth) {
  return ui::ZStack({ui::Circle().foregroundColor(ui::Color::white()),
                     ui::StrokeBorder({ui::ShapeKind::circle}, lineWidth).foregroundColor(ring)});
}

}  // namespace

ui::View AgentConnectionDotView::view() const {
  ui::View circle = [this] {
    switch (dot) {
      case AgentConnectionDot::installed:
        return ui::Circle().foregroundColor(WindowColor::ink);
      case AgentConnectionDot::partial:
        return ringed(WindowColor::pink, 2);
      case AgentConnectionDot::notInstalled:
        break;
    }
    return ringed(WindowColor::muted, 1.5);
  }();
  return circle.frame(ui::FixedFrame{.width = 8, .height = 8});
}

}  // namespace tovix::dashboard
