#include "apps/workwithme/panel/work_with_me_setup_page.h"

#include <vector>

#include "apps/workwithme/panel/activity_chip_grid.h"
#include "apps/workwithme/panel/custom_step_row.h"
#include "apps/workwithme/panel/panel_activity_names.h"
#include "apps/workwithme/panel/panel_chip_face.h"
#include "apps/workwithme/panel/panel_header.h"
#include "apps/workwithme/panel/panel_primary_button.h"
#include "apps/workwithme/panel/panel_quiet_button.h"
#include "apps/workwithme/panel/panel_stepper.h"
#include "dashboard/constants/constants.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "dashboard/kit/window_default_action.h"
#include "ui/text_field.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;

namespace {

using Choices = ui::State<WorkWithMeSetupChoices>;

// Applies `edit` to a copy of the choices and stores the copy.
void change(const Choices& choices, const std::function<void(WorkWithMeSetupChoices&)>& edit) {
  WorkWithMeSetupChoices next = *choices;
  edit(next);
  choices.set(std::move(next));
}

ui::View stack(double spacing, std::vector<ui::View> children) {
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(children));
}

struct PlanChoice {
  WorkPlan plan;
  const char* title;
  const char* detail;
};

ui::View planChip(const Choices& choices, const PlanChoice& choice) {
  const bool selected = choices->plan == choice.plan;
  const ui::View label =
      stack(2, {ui::Text(choice.title)
                    .font(TovixType::label)
                    .foregroundColor(selected ? CeremonyPalette::textPrimary : CeremonyPalette::textMuted),
                ui::Text(choice.detail).font(TovixType::metadata).foregroundColor(CeremonyPalette::textFinePrint)})
          .frame(ui::FlexibleFrame{.maxWidth = ui::infinity, .alignment = ui::Alignment::leading()})
          .padding(ui::Edges::horizontal(), TovixSpace::sm)
          .padding(ui::Edges::vertical(), 6);
  const WorkPlan plan = choice.plan;
  return ui::Button(panelChipFace(label, selected),
                    [choices, plan] { change(choices, [plan](WorkWithMeSetupChoices& c) { c.plan = plan; }); })
      .id(choice.title);
}

ui::View labelField(const Choices& choices) {
  return ui::WithState<bool>(false, [choices](const ui::State<bool>& focused) {
    return ui::TextField({.placeholder = "Name it (optional)",
                          .text = {[choices] { return choices->label; },
                                   [choices](std::string text) {
                                     change(choices,
                                            [&text](WorkWithMeSetupChoices& c) { c.setLabel(std::move(text)); });
                                   }},
                          .isFocused = focused.binding()})
        .font(TovixType::body)
        .foregroundColor(CeremonyPalette::textPrimary)
        .padding(ui::Edges::horizontal(), TovixSpace::sm)
        .padding(ui::Edges::vertical(), 6)
        .overlay(ui::StrokeBorder({ui::ShapeKind::roundedRectangle, Constants::cornerRadiusSmall, true}, 1)
                     .foregroundColor(CeremonyPalette::borderStrong));
  });
}

ui::View customSetup(const Choices& choices) {
  std::vector<ui::View> lines = {panelCaption("Steps")};
  const std::vector<WorkStep>& steps = choices->customSteps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const CustomStepRow row{
        steps[i], steps.size() > 1,
        [choices, i](WorkStep step) {
          change(choices, [&](WorkWithMeSetupChoices& c) { c.replaceCustomStep(i, std::move(step)); });
        },
        [choices, i] { change(choices, [i](WorkWithMeSetupChoices& c) { c.removeCustomStep(i); }); }};
    lines.push_back(row.view().id("step-" + std::to_string(i)));
  }
  std::vector<ui::View> controls;
  if (choices->canAddCustomStep()) {
    controls.push_back(PanelQuietButton{
        "Add step", [choices] {
          change(choices, [](WorkWithMeSetupChoices& c) { c.addCustomStep(); });
        }}.view());
  }
  const PanelStepper repeat{std::to_string(choices->repeatCount) + "x",
                            choices->repeatCount,
                            1,
                            WorkWithMeSetupChoices::kMaxRepeatCount,
                            1,
                            [choices](std::int64_t count) {
                              change(choices, [count](WorkWithMeSetupChoices& c) { c.repeatCount = count; });
                            }};
  controls.push_back(ui::Spacer(0));
  controls.push_back(ui::Text("Repeat").font(TovixType::caption).foregroundColor(CeremonyPalette::textMuted));
  controls.push_back(repeat.view());
  lines.push_back(ui::HStack({.spacing = TovixSpace::sm}, std::move(controls)));
  if (choices->customAsksName()) lines.push_back(labelField(choices));
  lines.push_back(panelCaption("Total " + WorkFlow::durationText(choices->totalMinutes())));
  return stack(TovixSpace::sm, std::move(lines));
}

ui::View writingSetup() {
  return stack(
      TovixSpace::xs,
      {ui::Text("Write 12 min, then edit 8 min.").font(TovixType::body).foregroundColor(CeremonyPalette::textPrimary),
       panelCaption("Write everything first, then go back and make it better.")});
}

}  // namespace

std::optional<std::string> WorkWithMeSetupPage::noPoseHint(WorkActivity activity) const {
  const auto found = readiness.find(activity);
  if (found == readiness.end() || found->second) return std::nullopt;
  return mascotName + " has no " + stepName(activity) + " pose yet, so " + mascotName + " will use a focus pose.";
}

ui::View WorkWithMeSetupPage::view(const Choices& choices) const {
  static constexpr PlanChoice plans[] = {{WorkPlan::classic, "Classic", "25 + 5 x 4"},
                                         {WorkPlan::writing, "Writing", "12 + 8"},
                                         {WorkPlan::custom, "Custom", "Your steps"}};
  std::vector<ui::View> chips;
  for (const PlanChoice& plan : plans) chips.push_back(planChip(choices, plan));

  ui::View block = writingSetup();
  if (choices->plan == WorkPlan::classic) {
    std::vector<ui::View> lines = {
        panelCaption("What are you doing?"),
        ActivityChipGrid{
            {kPanelActivityChoices.begin(), kPanelActivityChoices.end()},
            choices->activity,
            readiness,
            [choices](WorkActivity a) { change(choices, [a](WorkWithMeSetupChoices& c) { c.activity = a; }); }}
            .view()};
    if (choices->classicAsksName()) lines.push_back(labelField(choices));
    if (auto hint = noPoseHint(choices->activity)) lines.push_back(panelCaption(std::move(*hint)));
    block = stack(TovixSpace::sm, std::move(lines));
  } else if (choices->plan == WorkPlan::custom) {
    block = customSetup(choices);
  }

  const auto startNow = [start = start, choices] { start(*choices); };
  const ui::View page =
      stack(TovixSpace::md,
            {panelHeader("Work with " + mascotName, close),
             stack(TovixSpace::sm, {panelCaption("Plan"), ui::HStack({.spacing = TovixSpace::sm}, std::move(chips))}),
             block, ui::HStack({ui::Spacer(0), PanelPrimaryButton{"Start", startNow}.view()})});
  return windowDefaultAction(page, startNow);
}

}  // namespace tovix::apps::panel
