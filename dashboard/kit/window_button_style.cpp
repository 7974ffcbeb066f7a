#include "dashboard/kit/window_button_style.h"

#include "dashboard/kit/window_button_body.h"
#include "ui/state.h"

namespace tovix::dashboard {

ui::View WindowButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const {
  return ui::WithState<bool>(false, [configuration, style = *this](const ui::State<bool>& hovered) {
    return style.look(configuration, *hovered, [hovered](bool inside) { hovered.set(inside); });
  });
}

ui::View WindowButtonStyle::look(const ui::ButtonConfiguration& configuration, bool isHoveredLive,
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
