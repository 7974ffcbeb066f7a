#include "app/menu_bar_notification_row.h"

#include "app/menu_bar_hover_plate_button.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::app {

using dashboard::BrandPalette;
using dashboard::TovixType;

ui::View MenuBarNotificationRow::body() const {
  std::vector<ui::View> texts{
      ui::Text(model.title).font(TovixType::caption).foregroundColor(BrandPalette::textPrimary).lineLimit(1)};
  if (model.body) {
    texts.push_back(
        ui::Text(*model.body).font(TovixType::metadata).foregroundColor(BrandPalette::textMuted).lineLimit(1));
  }
  const ui::View label =
      ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                 {ui::Circle()
                      .foregroundColor(model.showsUnreadDot ? BrandPalette::orangePrimary : ui::Color::clear())
                      .frame(ui::FixedFrame{.width = 6, .height = 6}),
                  // Laid out before the spacer, which would otherwise take half the row.
                  ui::layoutPriority(
                      ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 1}, std::move(texts)), 1),
                  ui::Spacer(),
                  // The time keeps its one line; the texts give way.
                  ui::Text(model.relativeTime)
                      .font(TovixType::metadata)
                      .foregroundColor(BrandPalette::textMuted)
                      .fixedSize()})
          .opacity(model.opacity)
          .padding(ui::EdgeInsets{.top = 4, .leading = 6, .bottom = 4, .trailing = 6});
  return MenuBarHoverPlateButton{label, onTap, model.accessibilityLabel}.body();
}

}  // namespace tovix::app
