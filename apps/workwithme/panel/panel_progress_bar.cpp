#include "apps/workwithme/panel/panel_progress_bar.h"

#include <algorithm>

#include "ui/geometry_reader.h"
#include "ui/views.h"

namespace tovix::apps::panel {

ui::View PanelProgressBar::view() const {
  const double filled = std::clamp(fraction, 0.0, 1.0);
  return ui::GeometryReader([filled, tint = tint](ui::Size size) {
           return ui::ZStack(ui::Alignment::leading(),
                             {ui::Capsule().foregroundColor(ui::Color::white().withOpacity(0.12)),
                              ui::Capsule().foregroundColor(tint).frame(ui::FixedFrame{.width = size.width * filled})});
         })
      .frame(ui::FixedFrame{.height = kHeight})
      .accessibilityValue(std::to_string(static_cast<int>(filled * 100)) + "%");
}

}  // namespace tovix::apps::panel
