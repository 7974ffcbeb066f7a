#include "dashboard/agent_pages/agent_connection_item_view.h"

#include "dashboard/agent_pages/claude_account_row_view.h"
#include "dashboard/agent_pages/claude_add_account_row_view.h"
#include "dashboard/agent_pages/claude_candidate_row_view.h"
#include "dashboard/connect_rows/agent_connection_row_view.h"
#include "ui/views.h"

namespace tovix::agents {

namespace {

struct ViewOf {
  bool isFirst;
  const std::filesystem::path& home;

  ui::View operator()(const dashboard::AgentConnectionRowModel& row) const {
    return dashboard::AgentConnectionRowView{row, isFirst}.view();
  }
  // A renamed account is a new view, whose name field starts from the stored
  // name. The identity names the row inside a container of its own, so an
  // identity the list gives the whole line does not hide it.
  ui::View operator()(const ClaudeAccountRowModel& account) const {
    return ui::VStack({.spacing = 0},
                      {ClaudeAccountRowView{account, isFirst}.view().id(account.id + "-" + account.label)});
  }
  ui::View operator()(const ClaudeCandidateRowModel& candidate) const {
    return ClaudeCandidateRowView{candidate, isFirst, home}.view();
  }
  ui::View operator()(const AgentConnectionItem::AddClaudeAccount& add) const {
    return ClaudeAddAccountRowView{add.perform, isFirst}.view();
  }
};

}  // namespace

ui::View AgentConnectionItemView::view() const { return std::visit(ViewOf{isFirst, home}, item.value); }

}  // namespace tovix::agents
