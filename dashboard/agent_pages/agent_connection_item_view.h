#pragma once

#include <filesystem>

#include "dashboard/agent_pages/agent_connection_item.h"
#include "ui/view.h"

namespace tovix::agents {

// Draws one line of an agent page's connection list with the view of its kind.
struct AgentConnectionItemView {
  AgentConnectionItem item;
  bool isFirst = false;
  // Written "~" in found folders' paths.
  std::filesystem::path home;

  ui::View view() const;
};

}  // namespace tovix::agents
