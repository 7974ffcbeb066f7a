#include "dashboard/kit/window_button.h"

#include "ui/views.h"

namespace tovix::dashboard {

ui::View windowButton(const WindowButtonStyle& style, const ui::View& label, std::function<void()> action) {
  return ui::Button(style.makeBody({label, false}), std::move(action));
}

ui::View windowPlainButton(double focusRadius, const ui::View& label, std::function<void()> action) {
  return ui::Button(WindowPlainButtonStyle{focusRadius}.makeBody({label, false}), std::move(action));
}

}  // namespace tovix::dashboard
