#include "dashboard/agent_pages/claude_add_account_row_view.h"

#include "dashboard/agent_pages/claude_account_button.h"
#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_row.h"
#include "dashboard/kit/window_text.h"
#include "dashboard/kit/window_type.h"
#include "ui/views.h"

namespace tovix::agents {

ui::View ClaudeAddAccountRowView::view() const {
  const ui::View button = claudeAccountButton("Add Claude account…", dashboard::WindowButtonRole::link,
                                              dashboard::WindowButtonSize::small, perform, "plus");
  const ui::View hint =
      dashboard::windowText(ui::Text("For accounts run with CLAUDE_CONFIG_DIR"), dashboard::WindowType::small)
          .foregroundColor(dashboard::WindowColor::muted)
          .lineLimit(1);
  return dashboard::WindowRow{.isFirst = isFirst, .minHeight = 48, .content = {button, ui::Spacer(0), hint}}.view();
}

}  // namespace tovix::agents
