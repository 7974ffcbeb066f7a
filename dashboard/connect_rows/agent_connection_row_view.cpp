#include "dashboard/connect_rows/agent_connection_row_view.h"

#include "dashboard/connect_rows/agent_row_actions.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::dashboard {

ui::View AgentConnectionRowView::view() const {
  const ui::View titles =
      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 2},
                 {windowText(ui::Text(row.title), WindowType::rowName).foregroundColor(WindowColor::ink),
                  windowText(ui::Text(row.subtitle), WindowType::small)
                      .foregroundColor(row.subtitleIsWarning ? WindowColor::pink : WindowColor::muted)})
          .padding(ui::Edges::vertical(), 10)
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
  return WindowRow{.isFirst = isFirst,
                   .minHeight = 56,
                   .content = {AgentConnectionDotView{row.dot}.view().frame(ui::FixedFrame{.width = 12}), titles,
                               AgentRowActions{row.actions, row.isBusy}.view()}}
      .view();
}

}  // namespace tovix::dashboard
