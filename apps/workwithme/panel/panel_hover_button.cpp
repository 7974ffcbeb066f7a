#include "apps/workwithme/panel/panel_hover_button.h"

#include "ui/state.h"
#include "ui/views.h"

namespace tovix::apps::panel {

ui::View panelHoverButton(std::function<void()> action, std::function<ui::View(bool hovered)> face) {
  return ui::WithState<bool>(
      false, [action = std::move(action), face = std::move(face)](const ui::State<bool>& hovered) {
        return ui::Button(face(*hovered), action).onHover([hovered](bool inside) { hovered.set(inside); });
      });
}

}  // namespace tovix::apps::panel
