#include "apps/workwithme/panel/panel_chip_face.h"

#include "dashboard/constants/constants.h"
#include "dashboard/kit/ceremony_palette.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using dashboard::CeremonyPalette;

ui::View panelChipFace(const ui::View& content, bool selected) {
  constexpr double radius = dashboard::Constants::cornerRadiusSmall;
  const ui::Color fill = selected ? ui::Color::white().withOpacity(0.12) : ui::Color::clear();
  const ui::Color outline = selected ? CeremonyPalette::borderStrong : CeremonyPalette::border;
  return content.background(ui::RoundedRectangle(radius, true).foregroundColor(fill))
      .overlay(ui::StrokeBorder({ui::ShapeKind::roundedRectangle, radius, true}, 1).foregroundColor(outline));
}

}  // namespace tovix::apps::panel
