#include "dashboard/connect_rows/agent_stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_escape_catcher.h"
#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_layout.h"
#include "dashboard/kit/window_space.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"
#include "ui/geometry_reader.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

// Places `view` with its top-left corner at (x, y) on the stage.
ui::View at(const ui::View& view, double x, double y) { return view.padding(ui::EdgeInsets{y, x, 0, 0}); }

}  // namespace

double AgentStage::mascotX(double width) {
  const double reference = WindowLayout::r01StageWidth;
  return std::round(width < reference ? width - (reference - kMascotAnchor) : kMascotAnchor * width / reference);
}

double AgentStage::copyWidth(double width) {
  return std::max(0.0, mascotX(width) - WindowSpace::stageInset - WindowSpace::xl);
}

ui::View AgentStage::copy(double maxWidth) const {
  std::vector<ui::View> lines{
      windowText(ui::Text(eyebrow).foregroundColor(WindowColor::muted), WindowType::eyebrow),
      windowWrappedText(name + " " + action, WindowType::headlineSmall, WindowColor::ink),
  };
  if (note) {
    lines.push_back(windowWrappedText(*note, WindowType::note, WindowColor::ink)
                        .padding(ui::Edge::top, backTitle ? WindowSpace::sm : 0));
  }
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = WindowSpace::sm}, std::move(lines))
      .frame(ui::FlexibleFrame{.maxWidth = maxWidth, .alignment = ui::Alignment::topLeading()});
}

ui::View AgentStage::view() const {
  const double height = WindowLayout::stageHeight;
  auto stage = [self = *this, height](ui::Size size) {
    const ui::View band = WindowImage{WindowImageSource::art(WindowArtName::bandDay), WindowContentMode::fill}.view();
    std::vector<ui::View> layers{
        band.frame(ui::FixedFrame{.width = size.width, .height = height}).clipShape(ui::Shape{}),
        at(windowStageMascotFigure(self.mascot, kMascotHeight), mascotX(size.width),
           height - kMascotBottom - kMascotHeight),
        at(self.copy(copyWidth(size.width)), WindowSpace::stageInset,
           self.backTitle ? WindowSpace::xxl + WindowSpace::sm : WindowSpace::xxl),
    };
    if (self.backTitle) {
      const WindowButtonStyle style{.role = WindowButtonRole::link, .size = WindowButtonSize::small};
      const WindowButtonLabel label{
          .title = *self.backTitle, .systemImage = "chevron.left", .size = WindowButtonSize::small};
      layers.push_back(at(windowButton(style, label.view(), self.back), WindowSpace::stageInset - 2, WindowSpace::md));
      layers.push_back(WindowEscapeCatcher{.action = self.back}.view());
    }
    return ui::ZStack(ui::Alignment::topLeading(), std::move(layers));
  };
  // The stage takes the page's width; its layers are placed from its top-left corner.
  return ui::Rectangle()
      .foregroundColor(ui::Color::clear())
      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .minHeight = height, .maxHeight = height})
      .overlay(ui::GeometryReader(stage));
}

}  // namespace tovix::dashboard
