#include "dashboard/kit/window_button_style.h"

#include "dashboard/kit/window_button_body.h"

namespace tovix::dashboard {

ui::View WindowButtonStyle::makeBody(const ui::ButtonConfiguration& configuration, bool isHoveredLive,
                                     std::function<void(bool)> setHoveredLive) const {
  return ui::EnvironmentReader([=, style = *this](const ui::Environment& e) {
    return WindowButtonBody{.configuration = configuration,
                            .role = style.role,
                            .size = style.size,
                            .fillsWidth = style.fillsWidth,
                            .isEnabled = !e.disabled,
                            .isFocusedEnvironment = e.isFocused,
                            .preview = e[windowButtonPreview],
                            .isHoveredLive = isHoveredLive,
                            .setHoveredLive = setHoveredLive}
        .body();
  });
}

}  // namespace tovix::dashboard
