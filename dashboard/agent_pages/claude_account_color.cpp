#include "dashboard/agent_pages/claude_account_color.h"

#include "dashboard/kit/window_color.h"

namespace tovix::agents {

ui::Color claudeAccountColor(std::string_view name) {
  if (name == "asagi") return ui::Color::rgb8(0, 160, 170);     // information teal
  if (name == "yamabuki") return ui::Color::rgb8(245, 180, 0);  // warning yellow
  if (name == "shu") return dashboard::WindowColor::orangeLit;
  if (name == "beni") return dashboard::WindowColor::danger;
  return dashboard::WindowColor::orange;
}

}  // namespace tovix::agents
