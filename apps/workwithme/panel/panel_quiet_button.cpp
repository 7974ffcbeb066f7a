#include "apps/workwithme/panel/panel_quiet_button.h"

#include "apps/workwithme/panel/panel_hover_button.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

ui::View PanelQuietButton::view() const {
  return panelHoverButton(action, [title = title](bool hovered) {
    return ui::Text(title)
        .font(TovixType::label)
        .foregroundColor(hovered ? CeremonyPalette::textPrimary : CeremonyPalette::textMuted)
        .padding(ui::Edges::horizontal(), TovixSpace::sm)
        .padding(ui::Edges::vertical(), 6);
  });
}

}  // namespace tovix::apps::panel
