#include "dashboard/agent_pages/claude_candidate_row_view.h"

#include "dashboard/agent_pages/claude_account_button.h"
#include "dashboard/agent_pages/claude_account_home_path.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_row_title.h"
#include "ui/views.h"

namespace tovix::agents {

ui::View ClaudeCandidateRowView::view() const {
  using Role = dashboard::WindowButtonRole;
  using Size = dashboard::WindowButtonSize;
  const ui::View icon = ui::Symbol("sparkle.magnifyingglass")
                            .font(ui::Font{"", 13, ui::FontWeight::semibold})
                            .foregroundColor(dashboard::WindowColor::muted)
                            .frame(ui::FixedFrame{.width = 18});
  const ui::View title = dashboard::WindowRowTitle{.name = "Found a Claude account",
                                                   .subtitle = claudeAccountHomePath(row.path, home),
                                                   .nameColor = dashboard::WindowColor::ink}
                             .view()
                             .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
  return dashboard::WindowRow{
      .isFirst = isFirst,
      .minHeight = 56,
      .content = {icon, title, claudeAccountButton("Ignore", Role::link, Size::small, row.ignore),
                  claudeAccountButton("Add", Role::secondary, Size::small, row.add)}}
      .view();
}

}  // namespace tovix::agents
