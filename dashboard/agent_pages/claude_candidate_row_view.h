#pragma once

#include <filesystem>

#include "dashboard/agent_pages/claude_candidate_row_model.h"
#include "ui/view.h"

namespace tovix::agents {

// A found folder that looks like an unregistered Claude account, with Ignore
// and Add.
struct ClaudeCandidateRowView {
  ClaudeCandidateRowModel row;
  bool isFirst = false;
  // Written "~" in the path.
  std::filesystem::path home;

  ui::View view() const;
};

}  // namespace tovix::agents
