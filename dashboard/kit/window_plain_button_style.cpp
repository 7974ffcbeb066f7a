#include "dashboard/kit/window_plain_button_style.h"

#include "dashboard/kit/window_focus_ring.h"

namespace tovix::dashboard {

ui::View WindowPlainButtonBody::body() const {
  const bool pressed = isEnabled && (configuration.isPressed || preview == WindowButtonPreview::pressed);
  return windowFocusRing(configuration.label.scaleEffect(pressed ? 0.98 : 1), focusRadius,
                         isFocused || preview == WindowButtonPreview::focused);
}

ui::View WindowPlainButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const {
  return ui::EnvironmentReader([configuration, radius = focusRadius](const ui::Environment& e) {
    return WindowPlainButtonBody{configuration, radius, !e.disabled, e.isFocused, e[windowButtonPreview]}.body();
  });
}

}  // namespace tovix::dashboard
