#include "app/menu_bar_chip_icon_button.h"

#include "app/menu_bar_hover_plate_button.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::app {

ui::View MenuBarChipIconButton::body() const {
  const ui::View symbol = ui::Symbol(systemName)
                              .font(dashboard::TovixType::body)
                              .foregroundColor(dashboard::BrandPalette::orangePrimary)
                              .frame(ui::FixedFrame{.width = 24, .height = 24});
  return MenuBarHoverPlateButton{symbol, action, accessibilityLabel}.body();
}

}  // namespace tovix::app
