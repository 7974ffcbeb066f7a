#include "dashboard/kit/window_notice_row.h"

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_radius.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View message(const std::string& text, const std::optional<std::string>& detail) {
  if (!detail) return windowText(ui::Text(text), WindowType::bodyStrong).foregroundColor(WindowColor::ink).lineLimit(2);
  return ui::HStack({.spacing = 8},
                    {windowText(ui::Text(text), WindowType::rowName).foregroundColor(WindowColor::ink),
                     windowText(ui::Text(*detail), WindowType::small).foregroundColor(WindowColor::muted)})
      .lineLimit(1);
}

}  // namespace

ui::View WindowNoticeRow::view() const {
  std::vector<ui::View> items{
      ui::Symbol(systemImage).font(ui::Font{"", 15, ui::FontWeight::semibold}).foregroundColor(WindowColor::ink),
      message(text, detail), ui::Spacer(8)};
  if (trailing) items.push_back(*trailing);
  ui::View strip = ui::HStack({.spacing = 10}, std::move(items))
                       .padding(ui::Edges::horizontal(), 14)
                       .padding(ui::Edges::vertical(), height ? 0 : 12);
  if (height) strip = strip.frame(ui::FixedFrame{.height = height});
  return strip.frame(ui::FlexibleFrame{.maxWidth = ui::infinity})
      .background(ui::RoundedRectangle(WindowRadius::item, true).foregroundColor(WindowColor::chip));
}

}  // namespace tovix::dashboard
