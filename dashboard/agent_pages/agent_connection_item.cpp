#include "dashboard/agent_pages/agent_connection_item.h"

namespace tovix::agents {

namespace {

struct IdOf {
  std::string operator()(const dashboard::AgentConnectionRowModel& row) const { return "row-" + row.id; }
  std::string operator()(const ClaudeAccountRowModel& account) const { return "account-" + account.id; }
  std::string operator()(const ClaudeCandidateRowModel& candidate) const { return "candidate-" + candidate.path; }
  std::string operator()(const AgentConnectionItem::AddClaudeAccount&) const { return "add-account"; }
};

}  // namespace

std::string AgentConnectionItem::id() const { return std::visit(IdOf{}, value); }

}  // namespace tovix::agents
