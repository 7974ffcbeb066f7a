#include "dashboard/agent_pages/claude_account_button.h"

#include "dashboard/kit/window_button.h"
#include "dashboard/kit/window_button_label.h"

namespace tovix::agents {

ui::View claudeAccountButton(const std::string& title, dashboard::WindowButtonRole role,
                             dashboard::WindowButtonSize size, std::function<void()> action,
                             std::optional<std::string> systemImage) {
  return dashboard::windowButton(
      {.role = role, .size = size},
      dashboard::WindowButtonLabel{.title = title, .systemImage = std::move(systemImage), .size = size}.view(),
      std::move(action));
}

}  // namespace tovix::agents
