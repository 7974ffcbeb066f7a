#include "dashboard/kit/window_floating_card.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_shadow.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowFloatingCard(const ui::View& content, double radius, std::optional<ui::Color> accent) {
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, radius, true};
  std::vector<ui::View> layers{ui::ShapeView(shape).foregroundColor(WindowColor::white)};
  if (accent) layers.push_back(ui::Rectangle().foregroundColor(*accent).frame(ui::FixedFrame{.height = 4}));
  const ui::View background =
      windowShadow(ui::ZStack(ui::Alignment::top(), std::move(layers)).clipShape(shape), WindowShadow::popover);
  return content.background(background).overlay(ui::StrokeBorder(shape, 1).foregroundColor(WindowColor::popoverEdge));
}

}  // namespace tovix::dashboard
