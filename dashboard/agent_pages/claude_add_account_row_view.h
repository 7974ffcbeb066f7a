#pragma once

#include <functional>

#include "ui/view.h"

namespace tovix::agents {

// The last line of the Claude Code page's list: opens the add sheet.
struct ClaudeAddAccountRowView {
  std::function<void()> perform;
  bool isFirst = false;

  ui::View view() const;
};

}  // namespace tovix::agents
