#include "dashboard/kit/window_choice_tile.h"

#include <vector>

#include "dashboard/kit/window_check_badge.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_selection_border.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowChoiceTile::view() const {
  std::vector<ui::View> texts{windowText(ui::Text(title), WindowType::tag).foregroundColor(WindowColor::ink)};
  if (subtitle) texts.push_back(windowText(ui::Text(*subtitle), WindowType::small).foregroundColor(WindowColor::muted));
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, WindowRadius::item, true};
  ui::View tile =
      ui::VStack({.spacing = 6}, {icon, ui::VStack({.spacing = 1}, std::move(texts)).lineLimit(1)})
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity})
          .frame(ui::FixedFrame{.height = height})
          .background(ui::ShapeView(shape).foregroundColor(isSelected ? WindowColor::tint : WindowColor::white));
  tile = windowSelectionBorder(tile, shape, isSelected);
  if (isSelected) tile = tile.overlay(WindowCheckBadge{16}.view().padding(6), ui::Alignment::topTrailing());
  return ui::accessibilitySelected(tile, isSelected);
}

}  // namespace tovix::dashboard
