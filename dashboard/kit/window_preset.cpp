#include "dashboard/kit/window_preset.h"

#include <algorithm>

#include "dashboard/kit/window_check_badge.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_selection_border.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View picture(WindowArtName art, double width, double height, double x, double y) {
  return WindowImage{WindowImageSource::art(art), WindowContentMode::fit}
      .view()
      .frame(ui::FixedFrame{.width = width, .height = height})
      .offset(x, y);
}

ui::View cluster(const std::vector<WindowArtName>& arts) {
  const bool single = arts.size() == 1;
  std::vector<ui::View> pictures;
  if (!arts.empty()) pictures.push_back(single ? picture(arts[0], 48, 40, 0, 2) : picture(arts[0], 40, 40, 0, 0));
  if (arts.size() > 1) pictures.push_back(picture(arts[1], 30, 30, 30, 12));
  return ui::ZStack(ui::Alignment::topLeading(), std::move(pictures))
      .frame(ui::FixedFrame{.width = single ? 48.0 : 64.0, .height = 44, .alignment = ui::Alignment::topLeading()});
}

}  // namespace

ui::View WindowPreset::view() const {
  std::vector<ui::View> texts{windowText(ui::Text(title), WindowType::itemTitle).foregroundColor(WindowColor::ink)};
  if (subtitle) texts.push_back(windowText(ui::Text(*subtitle), WindowType::small).foregroundColor(WindowColor::muted));
  std::vector<ui::View> items{
      cluster(arts),
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2}, std::move(texts)).lineLimit(1)};
  if (isSelected) items.push_back(WindowCheckBadge{18}.view().padding(ui::Edge::leading, 2));
  const ui::View face = ui::HStack({.spacing = 10}, std::move(items))
                            .padding({0, 8, 0, isSelected ? 12.0 : 14.0})
                            .frame(ui::FixedFrame{.height = 52});
  return ui::accessibilitySelected(
      windowSelectionBorder(face, {ui::ShapeKind::roundedRectangle, WindowRadius::well, true}, isSelected), isSelected);
}

}  // namespace tovix::dashboard
