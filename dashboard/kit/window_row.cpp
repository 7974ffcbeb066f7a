#include "dashboard/kit/window_row.h"

#include "dashboard/kit/window_hairline.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View WindowRow::view() const {
  std::vector<ui::View> parts;
  if (!isFirst) parts.push_back(WindowHairline());
  parts.push_back(ui::HStack({.spacing = 12}, content)
                      .frame(ui::FlexibleFrame{
                          .maxWidth = ui::infinity, .minHeight = minHeight, .alignment = ui::Alignment::leading()}));
  const ui::View row = ui::VStack({.spacing = 0}, std::move(parts));
  if (!leadingEdge) return row;
  return row.overlay(ui::Rectangle().foregroundColor(*leadingEdge).frame(ui::FixedFrame{.width = 3}),
                     ui::Alignment::leading());
}

}  // namespace tovix::dashboard
