#include "apps/workwithme/panel/activity_chip_grid.h"

#include <string>

#include "apps/workwithme/panel/panel_activity_names.h"
#include "apps/workwithme/panel/panel_chip_face.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/effects.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

namespace {

ui::View column(const ui::View& content) {
  return content.frame(
      ui::FlexibleFrame{.minWidth = 10, .maxWidth = ui::infinity, .alignment = ui::Alignment::leading()});
}

}  // namespace

bool ActivityChipGrid::showsNoPoseDot(WorkActivity activity) const {
  const auto found = ready.find(activity);
  return found != ready.end() && !found->second;
}

ui::View ActivityChipGrid::view() const {
  std::vector<ui::View> rows;
  std::vector<ui::View> cells;
  const auto endRow = [&] {
    while (cells.size() < kColumns)
      cells.push_back(column(ui::Rectangle().foregroundColor(ui::Color::clear()).frame(ui::FixedFrame{.height = 0})));
    rows.push_back(ui::HStack({.spacing = TovixSpace::sm}, std::move(cells)));
    cells.clear();
  };
  for (const WorkActivity activity : choices) {
    const bool isSelected = activity == selected;
    std::vector<ui::View> content = {
        ui::Text(std::string(chipText(activity)))
            .font(TovixType::caption)
            .lineLimit(1)
            .foregroundColor(isSelected ? CeremonyPalette::textPrimary : CeremonyPalette::textMuted)};
    if (showsNoPoseDot(activity)) {
      content.push_back(ui::StrokeBorder({ui::ShapeKind::circle}, 1)
                            .foregroundColor(CeremonyPalette::textFinePrint)
                            .frame(ui::FixedFrame{.width = 5, .height = 5}));
    }
    const ui::View face = ui::HStack({.spacing = TovixSpace::xs}, std::move(content))
                              .frame(ui::FlexibleFrame{.maxWidth = ui::infinity})
                              .padding(ui::Edges::vertical(), 6);
    const ui::View chip = ui::Button(panelChipFace(face, isSelected), [onSelect = onSelect, activity] {
                            onSelect(activity);
                          }).id(std::string(rawValue(activity)));
    cells.push_back(column(ui::accessibilitySelected(chip, isSelected)));
    if (cells.size() == kColumns) endRow();
  }
  if (!cells.empty()) endRow();
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = TovixSpace::sm}, std::move(rows));
}

}  // namespace tovix::apps::panel
