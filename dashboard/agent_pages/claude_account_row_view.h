#pragma once

#include "dashboard/agent_pages/claude_account_row_model.h"
#include "ui/view.h"

namespace tovix::agents {

// A Claude account's line: its colour badge (a click moves to the next
// colour), its name, editable in place, over where its hooks live, and its
// buttons. The name is committed on Return or when the field loses focus;
// Escape puts the stored name back. Give each account and label its own
// identity, so a renamed account starts from its stored name.
struct ClaudeAccountRowView {
  ClaudeAccountRowModel row;
  bool isFirst = false;

  ui::View view() const;
};

}  // namespace tovix::agents
