#include "dashboard/kit/window_stage_mascot_source.h"

#include <algorithm>
#include <cmath>

#include "dashboard/kit/window_image.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowStageMascotFigure(const WindowStageMascotSource& source, double height) {
  const ui::View figure =
      source.kind == WindowStageMascotSource::Kind::still
          ? WindowImage{source.picture, WindowContentMode::fit}.view()
          : WindowImage{WindowImageSource::art(WindowArtName::slot), WindowContentMode::fit}.view().frame(
                ui::FixedFrame{.height = std::min(WindowStageMascotSource::placeholderHeight, height)});
  const ui::FixedFrame slot{.width = std::round(height * 0.66), .height = height, .alignment = ui::Alignment::bottom()};
  return ui::ZStack(ui::Alignment::bottom(), {figure}).frame(slot);
}

}  // namespace tovix::dashboard
