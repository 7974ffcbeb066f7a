#include "dashboard/kit/tertiary_button_style.h"

#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_radius.h"

namespace tovix::dashboard {

ui::View TertiaryButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const {
  ui::Color plate = BrandPalette::chip;
  if (!configuration.isPressed) plate.opacity = 0.5;
  return configuration.label.foregroundColor(tint)
      .padding(ui::EdgeInsets{.top = 10, .leading = 20, .bottom = 10, .trailing = 20})
      .background(ui::RoundedRectangle(TovixRadius::control, true).foregroundColor(plate));
}

ui::View TertiaryButtonStyle::button(ui::View label, std::function<void()> action) const {
  return ui::StyledButton(std::move(label), std::move(action),
                          [style = *this](const ui::ButtonConfiguration& c) { return style.makeBody(c); });
}

}  // namespace tovix::dashboard
