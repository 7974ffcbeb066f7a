#include "dashboard/kit/window_card_header.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowCardHeader::view() const {
  std::vector<ui::View> items{ui::layoutPriority(
      windowText(ui::Text(title), WindowType::cardTitle).foregroundColor(WindowColor::ink).lineLimit(1), 1)};
  if (meta)
    items.push_back(windowText(ui::Text(*meta), WindowType::meta).foregroundColor(WindowColor::muted).lineLimit(1));
  items.push_back(ui::Spacer(0));
  if (trailing) items.push_back(*trailing);
  return ui::HStack({.spacing = 10}, std::move(items)).frame(ui::FixedFrame{.height = 30});
}

}  // namespace tovix::dashboard
