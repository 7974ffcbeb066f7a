#include "dashboard/kit/window_row_title.h"

#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowRowTitle::view() const {
  std::vector<ui::View> lines{windowText(ui::Text(name), WindowType::rowName).foregroundColor(nameColor)};
  if (subtitle) lines.push_back(windowText(ui::Text(*subtitle), WindowType::small).foregroundColor(WindowColor::muted));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1}, std::move(lines)).lineLimit(1);
}

}  // namespace tovix::dashboard
