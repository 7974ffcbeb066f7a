#include "dashboard/kit/window_scroll.h"

#include <memory>

#include "dashboard/kit/window_environment.h"
#include "dashboard/kit/window_min_height_layout.h"
#include "ui/geometry_reader.h"
#include "ui/scroll_view.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowScroll::view() const {
  return ui::EnvironmentReader([scroll = *this](const ui::Environment& e) {
    const bool snapshot = e[windowSnapshotMode];
    // The layer keeps the reader greedy across, even inside a vertical stack,
    // which would otherwise give it no width.
    return ui::ZStack({ui::GeometryReader([scroll, snapshot](ui::Size room) {
      const double minHeight = scroll.fillsViewport ? room.height : 0;
      const ui::View inner = ui::CustomLayout(
          std::make_shared<WindowMinHeightLayout>(minHeight),
          {ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, {scroll.content()})});
      if (snapshot) {
        return inner
            .frame(ui::FixedFrame{.width = room.width, .height = room.height, .alignment = ui::Alignment::top()})
            .clipShape({});
      }
      return ui::ScrollView(inner.frame(ui::FixedFrame{.width = room.width}), scroll.showsIndicators);
    })});
  });
}

}  // namespace tovix::dashboard
