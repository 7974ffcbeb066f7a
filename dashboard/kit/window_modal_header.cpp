#include "dashboard/kit/window_modal_header.h"

#include <vector>

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_image.h"
#include "dashboard/kit/window_shadow.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowModalHeader::view() const {
  std::vector<ui::View> items;
  if (art) {
    const ui::View picture = WindowImage{WindowImageSource::art(*art), WindowContentMode::fit}.view().frame(
        ui::FixedFrame{.width = 42, .height = 42});
    items.push_back(windowShadow(picture, WindowShadow::railObject));
  }
  std::vector<ui::View> lines{windowWrappedText(title, WindowType::cardTitle, WindowColor::ink)};
  if (subtitle) lines.push_back(windowWrappedText(*subtitle, WindowType::small, WindowColor::muted));
  items.push_back(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2}, std::move(lines))
                      .frame(ui::FlexibleFrame{.minHeight = 30, .alignment = ui::Alignment::leading()})
                      .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()}));
  if (close) {
    items.push_back(windowButton({WindowButtonRole::icon, WindowButtonSize::regular, false}, ui::Symbol("xmark"), close)
                        .accessibilityLabel("Close"));
  }
  return ui::HStack({.alignment = subtitle ? ui::VerticalAlignment::top : ui::VerticalAlignment::center, .spacing = 12},
                    std::move(items));
}

}  // namespace tovix::dashboard
