#pragma once

#include <functional>
#include <string>
#include <variant>

#include "dashboard/agent_pages/claude_account_row_model.h"
#include "dashboard/agent_pages/claude_candidate_row_model.h"
#include "dashboard/connect_rows/agent_connection_row_model.h"

namespace tovix::agents {

// One line of an agent page's connection list.
struct AgentConnectionItem {
  // The line that opens the sheet for adding a Claude account.
  struct AddClaudeAccount {
    std::function<void()> perform;
  };
  using Value = std::variant<dashboard::AgentConnectionRowModel, ClaudeAccountRowModel, ClaudeCandidateRowModel,
                             AddClaudeAccount>;

  Value value;

  // Unique within a list: the kinds carry different prefixes, so a row and an
  // account with the same id stay apart.
  std::string id() const;
};

}  // namespace tovix::agents
