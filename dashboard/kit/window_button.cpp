#include "dashboard/kit/window_button.h"

#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowButton(const WindowButtonStyle& style, const ui::View& label, std::function<void()> action) {
  return ui::StyledButton(label, std::move(action), [style](const ui::ButtonConfiguration& configuration) {
    return style.makeBody(configuration);
  });
}

ui::View windowPlainButton(double focusRadius, const ui::View& label, std::function<void()> action) {
  return ui::StyledButton(label, std::move(action), [focusRadius](const ui::ButtonConfiguration& configuration) {
    return WindowPlainButtonStyle{focusRadius}.makeBody(configuration);
  });
}

}  // namespace tovix::dashboard
