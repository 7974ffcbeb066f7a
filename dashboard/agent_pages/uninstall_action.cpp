#include "dashboard/agent_pages/uninstall_action.h"

namespace tovix::agents {

dashboard::AgentRowAction uninstallAction(std::string question, std::string message, std::function<void()> perform) {
  return {.title = "Uninstall",
          .style = dashboard::AgentRowAction::Destructive{{.title = std::move(question),
                                                           .message = std::move(message),
                                                           .confirmLabel = "Uninstall",
                                                           .cancelLabel = "Cancel",
                                                           .tone = dashboard::WindowConfirmTone::primary}},
          .perform = std::move(perform)};
}

}  // namespace tovix::agents
