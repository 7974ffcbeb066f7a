#include "dashboard/kit/window_row_time.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowRowTime::view() const {
  std::vector<ui::View> lines;
  if (caption) lines.push_back(windowText(ui::Text(*caption), WindowType::meta).foregroundColor(WindowColor::muted));
  lines.push_back(windowText(ui::Text(time), WindowType::rowTime).foregroundColor(WindowColor::ink));
  return ui::VStack({.alignment = ui::HorizontalAlignment::trailing, .spacing = 0}, std::move(lines))
      .lineLimit(1)
      .fixedSize();
}

}  // namespace tovix::dashboard
