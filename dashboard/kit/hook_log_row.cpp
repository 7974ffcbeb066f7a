#include "dashboard/kit/hook_log_row.h"

#include <vector>

#include "dashboard/kit/mascot_head_image.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_readiness.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

namespace {

ui::View checkCircle(bool arrived) {
  const ui::FixedFrame square{.width = 22, .height = 22};
  if (!arrived) {
    return ui::ZStack({ui::Circle().foregroundColor(WindowColor::white),
                       ui::StrokeBorder({ui::ShapeKind::circle}, 1.5).foregroundColor(WindowColor::border)})
        .frame(square);
  }
  return ui::ZStack({ui::Circle().foregroundColor(WindowColor::ink), ui::Symbol("checkmark")
                                                                         .font(ui::Font{"", 10, ui::FontWeight::heavy})
                                                                         .foregroundColor(WindowColor::white)})
      .frame(square);
}

ui::View leadingWide(const ui::View& view) {
  return view.frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
}

std::vector<ui::View> arrived(const HookLogEntryModel& entry) {
  std::vector<ui::View> happened{
      windowText(ui::Text(entry.event), WindowType::rowName).foregroundColor(WindowColor::ink).lineLimit(1)};
  if (entry.eventName) {
    happened.push_back(windowText(ui::Text(*entry.eventName), WindowType::monoSmall.sized(11))
                           .foregroundColor(WindowColor::muted)
                           .lineLimit(1));
  }
  const ui::View pose = MascotHeadImage{entry.pose, WindowArtName::slot, 32}.view().background(
      ui::Circle().foregroundColor(WindowColor::chip));
  std::vector<ui::View> parts{
      windowText(ui::Text(entry.time), WindowType::monoSmall)
          .foregroundColor(WindowColor::muted)
          .frame(ui::FixedFrame{.width = 92, .alignment = ui::Alignment::leading()}),
      leadingWide(ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(happened))),
      leadingWide(ui::HStack(
          {.spacing = 8},
          {pose,
           windowText(ui::Text(entry.reaction), WindowType::body).foregroundColor(WindowColor::ink).lineLimit(1)})),
  };
  if (entry.isReady) parts.push_back(WindowReadiness{*entry.isReady, std::nullopt}.view());
  return parts;
}

}  // namespace

ui::View HookLogRow::view() const {
  std::vector<ui::View> content{checkCircle(entry.has_value())};
  if (entry) {
    for (ui::View& part : arrived(*entry)) content.push_back(std::move(part));
  } else {
    content.push_back(
        windowText(ui::Text(waitingText), WindowType::rowName).foregroundColor(WindowColor::muted).lineLimit(1));
    content.push_back(ui::Spacer());
  }
  return WindowRow{isFirst, 46, std::nullopt, std::move(content)}.view();
}

}  // namespace tovix::dashboard
