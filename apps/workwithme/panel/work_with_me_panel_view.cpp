#include "apps/workwithme/panel/work_with_me_panel_view.h"

#include "apps/workwithme/panel/panel_header.h"
#include "apps/workwithme/panel/panel_primary_button.h"
#include "apps/workwithme/panel/panel_progress_bar.h"
#include "apps/workwithme/panel/panel_quiet_button.h"
#include "apps/workwithme/panel/step_countdown.h"
#include "apps/workwithme/panel/work_with_me_panel_clock.h"
#include "apps/workwithme/panel/work_with_me_setup_page.h"
#include "apps/workwithme/work_flow_json.h"
#include "dashboard/constants/constants.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_space.h"
#include "dashboard/kit/tovix_type.h"
#include "dashboard/kit/window_default_action.h"
#include "dashboard/kit/window_fonts.h"
#include "ui/effects.h"
#include "ui/state.h"
#include "ui/views.h"

namespace tovix::apps::panel {

using namespace dashboard;
using Phase = WorkWithMePanelState::Phase;

namespace {

ui::View stack(double spacing, std::vector<ui::View> children) {
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = spacing}, std::move(children));
}

ui::View panelFrame(const ui::View& page) {
  const ui::Shape outline{ui::ShapeKind::roundedRectangle, Constants::cornerRadius, true};
  return ui::fixedSize(
      page.padding(TovixSpace::md)
          .frame(ui::FixedFrame{.width = WorkWithMePanelView::kWidth, .alignment = ui::Alignment::topLeading()})
          .background(ui::ShapeView(outline).foregroundColor(CeremonyPalette::panel))
          .clipShape(outline)
          .overlay(ui::StrokeBorder(outline, 1).foregroundColor(CeremonyPalette::border)),
      false, true);
}

}  // namespace

std::string WorkWithMePanelView::mascotName() const { return state ? state->mascotName : "your mascot"; }

std::map<WorkActivity, bool> WorkWithMePanelView::readiness() const {
  std::map<WorkActivity, bool> ready;
  if (state) {
    for (const auto& activity : state->activities) ready.emplace(activity.id, activity.ready);
  }
  return ready;
}

const WorkWithMePanelState::Running* WorkWithMePanelView::runningStep() const {
  if (!state || !state->running || !(state->running->endsAt > state->running->startsAt)) return nullptr;
  return &*state->running;
}

bool WorkWithMePanelView::isCountingDown() const {
  return state && state->phase == Phase::running && runningStep() && !runningStep()->pausedAt;
}

void WorkWithMePanelView::start(const WorkWithMeSetupChoices& choices) const {
  const std::optional<WorkFlow> flow = choices.startFlow();
  if (!flow) return;
  send("start", agents::AnyCodable::fromEncodable(*flow));
}

ui::View WorkWithMePanelView::view() const {
  return ui::WithLazyState<WorkWithMeSetupChoices>(
      [state = state] { return WorkWithMeSetupChoices::seeded(state); },
      [view = *this](const ui::State<WorkWithMeSetupChoices>& choices) { return panelFrame(view.page(choices)); });
}

ui::View WorkWithMePanelView::page(const ui::State<WorkWithMeSetupChoices>& choices) const {
  switch (state ? state->phase : Phase::setup) {
    case Phase::running:
      return runningPage();
    case Phase::finished:
      return finishedPage();
    case Phase::setup:
      break;
  }
  const WorkWithMePanelView view = *this;
  return WorkWithMeSetupPage{mascotName(), readiness(),
                             [view](const WorkWithMeSetupChoices& chosen) { view.start(chosen); },
                             [send = send] { send("close", std::nullopt); }}
      .view(choices);
}

ui::View WorkWithMePanelView::runningPage() const {
  const auto close = [send = send] { send("close", std::nullopt); };
  const WorkWithMePanelState::Running* running = runningStep();
  if (!running) return panelHeader("Work with " + mascotName(), close);

  const StepCountdown countdown{running->startsAt, running->endsAt, running->pausedAt};
  const ui::Color tone =
      running->tone == WorkWithMePanelState::Tone::rest ? BrandPalette::tovixPink : BrandPalette::orangePrimary;
  const ui::View clock = ui::EnvironmentReader([countdown, tone](const ui::Environment& environment) {
    const platform::Clock* clock = environment[workWithMePanelClock];
    const platform::Date now = clock ? clock->now() : countdown.startsAt;
    constexpr auto weight = ui::FontWeight::bold;
    return stack(TovixSpace::sm, {ui::Text(countdown.remainingText(now))
                                      .font({std::string(WindowFonts::bricolage(weight)), 40, weight})
                                      .foregroundColor(CeremonyPalette::textPrimary),
                                  PanelProgressBar{countdown.fraction(now), tone}.view()});
  });
  return stack(
      TovixSpace::sm,
      {panelHeader(running->title, close), clock,
       ui::HStack({.alignment = ui::VerticalAlignment::top},
                  {ui::Text(running->roundText).font(TovixType::caption).foregroundColor(CeremonyPalette::textPrimary),
                   ui::Spacer(TovixSpace::sm),
                   ui::Text(running->nextText)
                       .font(TovixType::caption)
                       .foregroundColor(CeremonyPalette::textMuted)
                       .lineLimit(1)}),
       ui::HStack({ui::Spacer(0), PanelQuietButton{"Stop", [send = send] { send("stop", std::nullopt); }}.view()})});
}

ui::View WorkWithMePanelView::finishedPage() const {
  const auto close = [send = send] { send("close", std::nullopt); };
  const auto again = [send = send] { send("again", std::nullopt); };
  const std::string title = state && state->summary ? *state->summary : "Done.";
  const ui::View page = stack(
      TovixSpace::md, {panelHeader(title, close),
                       ui::HStack({.spacing = TovixSpace::sm}, {ui::Spacer(0), PanelQuietButton{"Close", close}.view(),
                                                                PanelPrimaryButton{"Again", again}.view()})});
  return windowDefaultAction(page, again);
}

}  // namespace tovix::apps::panel
