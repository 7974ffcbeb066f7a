#include "apps/workwithme/panel/panel_primary_button.h"

#include "apps/workwithme/panel/panel_hover_button.h"
#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

ui::View PanelPrimaryButton::view() const {
  return panelHoverButton(action, [title = title](bool hovered) {
    const ui::Color fill = hovered ? BrandPalette::orangeHover : BrandPalette::orangePrimary;
    return ui::Text(title)
        .font(TovixType::label)
        .foregroundColor(CeremonyPalette::panel)
        .padding(ui::Edges::horizontal(), TovixSpace::md)
        .padding(ui::Edges::vertical(), 6)
        .background(ui::RoundedRectangle(Constants::cornerRadiusSmall, true).foregroundColor(fill));
  });
}

}  // namespace tovix::apps::panel
