#include "dashboard/kit/window_chip.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

struct ChipLook {
  ui::Color fill;
  std::optional<ui::Color> border;
  double borderWidth = 1;
};

ChipLook look(WindowChipStyle style, bool selected) {
  if (selected) return {WindowColor::tint, WindowColor::ink, 2};
  switch (style) {
    case WindowChipStyle::on:
      return {WindowColor::ink, std::nullopt};
    case WindowChipStyle::grey:
      return {WindowColor::chip, std::nullopt};
    case WindowChipStyle::onOrange:
      return {WindowColor::white, std::nullopt};
    case WindowChipStyle::plain:
      break;
  }
  return {WindowColor::white, WindowColor::border};
}

}  // namespace

ui::View WindowChip::view() const {
  std::vector<ui::View> items;
  if (art) {
    const WindowImageSource source = file ? WindowImageSource::url(*file) : WindowImageSource::art(*art);
    const double side = isPicker ? 26 : 20;
    items.push_back(
        WindowImage{source, WindowContentMode::fit}.view().frame(ui::FixedFrame{.width = side, .height = side}));
  }
  items.push_back(windowText(ui::Text(title), WindowType::meta).lineLimit(1));
  const ChipLook chip = look(style, isSelected);
  const ui::Shape shape{ui::ShapeKind::roundedRectangle, WindowRadius::control, true};
  ui::View drawn = ui::HStack({.spacing = 7}, std::move(items))
                       .foregroundColor(style == WindowChipStyle::on ? WindowColor::white : WindowColor::ink)
                       .padding({0, isPicker && art ? 6.0 : 10.0, 0, 10})
                       .frame(ui::FixedFrame{.height = isPicker ? 34.0 : 30.0})
                       .background(ui::ShapeView(shape).foregroundColor(chip.fill));
  if (chip.border) drawn = drawn.overlay(ui::StrokeBorder(shape, chip.borderWidth).foregroundColor(*chip.border));
  return drawn;
}

}  // namespace tovix::dashboard
