#include "app/menu_bar_hover_plate_button.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::app {

ui::View MenuBarHoverPlateButton::body() const {
  return ui::WithState<bool>(false, [button = *this](const ui::State<bool>& hovered) {
    const ui::Color plate = *hovered ? dashboard::BrandPalette::chip : ui::Color::clear();
    return ui::Button(button.label.background(
                          ui::RoundedRectangle(dashboard::Constants::cornerRadiusSmall, true).foregroundColor(plate)),
                      button.action)
        .onHover([hovered](bool inside) { hovered.set(inside); })
        .accessibilityLabel(button.accessibilityLabel);
  });
}

}  // namespace tovix::app
