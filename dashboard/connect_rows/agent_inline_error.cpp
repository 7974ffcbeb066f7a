#include "dashboard/connect_rows/agent_inline_error.h"

#include "dashboard/kit/window_notice_row.h"

namespace tovix::dashboard {

ui::View AgentInlineError::view() const {
  return WindowNoticeRow{.systemImage = "exclamationmark.circle", .text = message}.view().padding(ui::Edge::top, 10);
}

}  // namespace tovix::dashboard
