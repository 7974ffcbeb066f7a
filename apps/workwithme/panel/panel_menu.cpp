#include "apps/workwithme/panel/panel_menu.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

ui::View PanelMenu::button() const {
  const ui::View face =
      ui::HStack({.spacing = TovixSpace::xs},
                 {ui::Text(label).font(TovixType::caption).foregroundColor(CeremonyPalette::textPrimary),
                  ui::Symbol("chevron.down").font(TovixType::metadata).foregroundColor(CeremonyPalette::textMuted)});
  return ui::Button(face, [isOpen = isOpen] { isOpen.set(!isOpen()); }).fixedSize();
}

ui::View PanelMenu::list() const {
  std::vector<ui::View> rows;
  for (const Item& item : items) {
    if (item.dividerBefore) rows.push_back(ui::Divider().foregroundColor(CeremonyPalette::border));
    const ui::View title =
        ui::Text(item.title)
            .font(TovixType::caption)
            .foregroundColor(CeremonyPalette::textPrimary)
            .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()})
            .padding(ui::Edges::vertical(), 3);
    rows.push_back(ui::Button(title, [isOpen = isOpen, action = item.action] {
      isOpen.set(false);
      action();
    }));
  }
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows))
      .padding(TovixSpace::sm)
      .overlay(ui::StrokeBorder({ui::ShapeKind::roundedRectangle, Constants::cornerRadiusSmall, true}, 1)
                   .foregroundColor(CeremonyPalette::borderStrong));
}

}  // namespace tovix::apps::panel
