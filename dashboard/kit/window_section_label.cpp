#include "dashboard/kit/window_section_label.h"

#include "dashboard/kit/window_hairline.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowSectionLabel::view() const {
  std::vector<ui::View> parts;
  if (divided) parts.push_back(WindowHairline());
  parts.push_back(windowText(ui::Text(text), WindowType::label).foregroundColor(color).lineLimit(1));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 10}, std::move(parts));
}

}  // namespace tovix::dashboard
