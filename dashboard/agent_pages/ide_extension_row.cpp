#include "dashboard/agent_pages/ide_extension_row.h"

#include <algorithm>
#include <string>

namespace tovix::agents {

dashboard::AgentConnectionRowModel AgentIDEExtensionRow::make(const std::vector<focus::IDEStatus>& statuses,
                                                              std::function<void()> manage) {
  std::string names;
  for (const auto& status : statuses) {
    if (!status.isInstalled()) continue;
    names += (names.empty() ? "" : ", ") + status.name;
  }
  dashboard::AgentConnectionRowModel row{.id = "ide-extension", .title = "IDE extension"};
  if (!names.empty()) {
    row.subtitle = "Installed in " + names + ". Lets Tovix jump to the right terminal tab.";
    row.dot = dashboard::AgentConnectionDot::installed;
  } else if (std::ranges::any_of(statuses, [](const focus::IDEStatus& status) { return status.isDetected(); })) {
    row.subtitle = "Lets Tovix jump to the right terminal tab in your editor.";
    row.dot = dashboard::AgentConnectionDot::partial;
  } else {
    row.subtitle = "No supported editor found on this computer.";
    row.dot = dashboard::AgentConnectionDot::notInstalled;
  }
  row.actions.push_back(
      {.title = "Manage", .style = dashboard::AgentRowAction::Secondary{}, .perform = std::move(manage)});
  return row;
}

}  // namespace tovix::agents
