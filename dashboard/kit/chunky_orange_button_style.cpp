#include "dashboard/kit/chunky_orange_button_style.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/state.h"

namespace tovix::dashboard {

namespace {

ui::Color faded(ui::Color colour, double opacity) {
  colour.opacity *= opacity;
  return colour;
}

}  // namespace

ui::View ChunkyOrangeButtonStyle::makeBody(const ui::ButtonConfiguration& configuration) const {
  const bool hero = variant == ChunkyButtonVariant::hero;
  const double side = fillsWidth ? 0 : (hero ? 22 : 16);
  const double topAndBottom = hero ? 12 : 8;
  const double radius = hero ? Constants::cornerRadiusHeroButton : Constants::cornerRadiusSmall;
  return ui::WithState<bool>(false, [=](const ui::State<bool>& hovered) {
    return ui::EnvironmentReader([=](const ui::Environment& e) {
      const bool enabled = !e.disabled;
      const bool hovering = enabled && *hovered;
      const ui::Color fill = !enabled ? faded(BrandPalette::orangePrimary, 0.42)
                                      : (hovering ? BrandPalette::orangeHover : BrandPalette::orangePrimary);
      const ui::Color label = !enabled ? faded(BrandPalette::textPrimary, 0.55)
                                       : (hovering ? ui::Color::white() : BrandPalette::textPrimary);
      const auto key = [radius] { return ui::RoundedRectangle(radius, true); };
      std::vector<ui::View> layers;
      if (enabled) {
        layers.push_back(key().foregroundColor(BrandPalette::orangeShadow).offset(0, configuration.isPressed ? 1 : 4));
      }
      layers.push_back(key().foregroundColor(fill));
      return configuration.label.font(TovixType::label)
          .foregroundColor(label)
          .padding(ui::EdgeInsets{.top = topAndBottom, .leading = side, .bottom = topAndBottom, .trailing = side})
          .background(ui::ZStack(std::move(layers)))
          .offset(0, enabled && configuration.isPressed ? 2 : 0)
          .onHover([hovered, enabled](bool inside) { hovered.set(enabled && inside); });
    });
  });
}

ui::View ChunkyOrangeButtonStyle::button(ui::View label, std::function<void()> action) const {
  return ui::StyledButton(std::move(label), std::move(action),
                          [style = *this](const ui::ButtonConfiguration& c) { return style.makeBody(c); });
}

}  // namespace tovix::dashboard
