#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dashboard/connect_rows/agent_row_action.h"
#include "ui/color.h"

namespace tovix::agents {

// One Claude account in the Claude Code page's connection list.
struct ClaudeAccountRowModel {
  std::string id;
  std::string label;
  ui::Color color;
  // Where the account's hooks live.
  std::string subtitle;
  // The account's hooks are not installed.
  bool subtitleIsWarning = false;
  // Moves the badge to the next colour.
  std::function<void()> cycleColor;
  std::function<void(const std::string& label)> rename;
  std::vector<dashboard::AgentRowAction> actions;
};

}  // namespace tovix::agents
