#include "app/menu_bar_chip_icon_button.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::app {

using dashboard::BrandPalette;

ui::View MenuBarChipIconButton::body() const {
  return ui::WithState<bool>(false, [button = *this](const ui::State<bool>& hovered) {
    const ui::View label = ui::Symbol(button.systemName)
                               .font(dashboard::TovixType::body)
                               .foregroundColor(BrandPalette::orangePrimary)
                               .frame(ui::FixedFrame{.width = 24, .height = 24})
                               .background(ui::RoundedRectangle(dashboard::Constants::cornerRadiusSmall, true)
                                               .foregroundColor(*hovered ? BrandPalette::chip : ui::Color::clear()));
    return ui::Button(label, button.action)
        .onHover([hovered](bool inside) { hovered.set(inside); })
        .accessibilityLabel(button.accessibilityLabel);
  });
}

}  // namespace tovix::app
