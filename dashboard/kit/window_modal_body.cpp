#include "dashboard/kit/window_modal_body.h"

#include <vector>

#include "dashboard/kit/window_color.h"
#include "dashboard/kit/window_modal_card.h"
#include "dashboard/kit/window_type.h"
#include "dashboard/kit/window_wrapped_text.h"

namespace tovix::dashboard {

ui::View windowModalBody(const std::string& title, const std::optional<std::string>& message, ui::Color accent,
                         const ui::View& buttons) {
  std::vector<ui::View> content{windowWrappedText(title, WindowType::cardTitle, WindowColor::ink)};
  if (message && !message->empty()) {
    content.push_back(windowWrappedText(*message, WindowType::lede, WindowColor::muted).padding(ui::Edge::top, 8));
  }
  content.push_back(buttons.padding(ui::Edge::top, 22));
  return WindowModalCard{420, accent, std::move(content)}.view().accessibilityLabel(title);
}

}  // namespace tovix::dashboard
