#include "apps/workwithme/panel/custom_step_row.h"

#include <algorithm>
#include <string>
#include <vector>

#include "apps/workwithme/panel/panel_activity_names.h"
#include "apps/workwithme/panel/panel_glyph.h"
#include "apps/workwithme/panel/panel_menu.h"
#include "apps/workwithme/panel/panel_stepper.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

namespace {

bool isRest(const WorkStep& step) { return step.kind == WorkStep::Kind::rest; }

}  // namespace

WorkStep CustomStepRow::choosing(WorkActivity activity) const {
  return WorkStep::work(activity, isRest(step) ? 25 : step.minutes);
}

WorkStep CustomStepRow::choosingRest() const { return WorkStep::rest(isRest(step) ? step.minutes : 5); }

WorkStep CustomStepRow::withMinutes(std::int64_t minutes) const {
  const std::int64_t atLeastOne = std::max<std::int64_t>(minutes, 1);
  if (isRest(step)) return WorkStep::rest(std::min(atLeastOne, kMaxRestMinutes));
  return WorkStep::work(step.activity.value_or(WorkActivity::other), std::min(atLeastOne, kMaxWorkMinutes));
}

ui::View CustomStepRow::view() const {
  return ui::WithState<bool>(false, [row = *this](const ui::State<bool>& menuOpen) {
    std::vector<PanelMenu::Item> items;
    for (const WorkActivity activity : kPanelActivityChoices) {
      items.push_back({std::string(stepRowName(activity)), [row, activity] { row.onChange(row.choosing(activity)); }});
    }
    items.push_back({"Rest", [row] { row.onChange(row.choosingRest()); }, true});
    const PanelMenu menu{std::string(stepRowLabel(row.step)), std::move(items), menuOpen.binding()};

    const bool rest = isRest(row.step);
    const PanelStepper minutes{std::to_string(row.step.minutes) + " min",
                               row.step.minutes,
                               1,
                               rest ? kMaxRestMinutes : kMaxWorkMinutes,
                               rest ? 1 : 5,
                               [row](std::int64_t v) { row.onChange(row.withMinutes(v)); }};

    const ui::View remove = ui::Button(panelGlyph("xmark", 9, CeremonyPalette::textFinePrint, 16), row.onRemove)
                                .accessibilityLabel("Remove step")
                                .disabled(!row.canRemove)
                                .opacity(row.canRemove ? 1 : 0);

    std::vector<ui::View> lines = {
        ui::HStack({.spacing = TovixSpace::sm}, {menu.button(), ui::Spacer(0), minutes.view(), remove})};
    if (*menuOpen) lines.push_back(menu.list());
    return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = TovixSpace::xs}, std::move(lines));
  });
}

}  // namespace tovix::apps::panel
