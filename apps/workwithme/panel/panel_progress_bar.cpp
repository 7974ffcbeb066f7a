#include "apps/workwithme/panel/panel_progress_bar.h"

#include <algorithm>
#include <string>

#include "ui/layout_node.h"
#include "ui/preference_layer.h"
#include "ui/views.h"

namespace tovix::apps::panel {

ui::View PanelProgressBar::view() const {
  const double filled = std::clamp(fraction, 0.0, 1.0);
  const ui::View track =
      ui::Capsule().foregroundColor(ui::Color::white().withOpacity(0.12)).frame(ui::FixedFrame{.height = kHeight});
  return ui::overlayFromLayout(
             track,
             [filled, tint = tint](const ui::LayoutNode& laidOut) {
               return ui::Capsule().foregroundColor(tint).frame(
                   ui::FixedFrame{.width = laidOut.frame().width * filled, .height = kHeight});
             },
             ui::Alignment::leading())
      .accessibilityValue(std::to_string(static_cast<int>(filled * 100)) + "%");
}

}  // namespace tovix::apps::panel
