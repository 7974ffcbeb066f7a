#include "apps/reminders/prompt/reminder_prompt_surface_view.h"

#include "apps/reminders/prompt/reminder_countdown_bar.h"
#include "apps/reminders/reminder_prompt_props.h"
#include "dashboard/kit/brand_palette.h"
#include "dashboard/kit/ceremony_palette.h"
#include "dashboard/kit/tovix_radius.h"
#include "dashboard/kit/tovix_type.h"
#include "ui/effects.h"
#include "ui/state.h"
#include "ui/text_style.h"
#include "ui/views.h"

namespace tovix::apps {
namespace {

using dashboard::CeremonyPalette;
using dashboard::TovixType;

constexpr double kCardWidth = 280;

using Send = std::function<void(const std::string&)>;

ui::View textBlock(const ReminderPromptProps& props) {
  std::vector<ui::View> lines{ui::Text(props.title)
                                  .font(TovixType::label)
                                  .environment(ui::tracking, -0.2)
                                  .foregroundColor(CeremonyPalette::textPrimary)
                                  .lineLimit(2)};
  if (props.body) {
    lines.push_back(ui::Text(*props.body)
                        .font(TovixType::caption)
                        .foregroundColor(CeremonyPalette::textMuted)
                        .lineLimit(props.actionsTrailing ? 4 : 3));
  }
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = props.actionsTrailing ? 3.0 : 4.0},
                    std::move(lines));
}

ui::View primaryButton(const ReminderPromptProps& props, const Send& send) {
  return ui::WithState<bool>(false, [label = props.primaryLabel, action = props.primaryAction,
                                     send](const ui::State<bool>& hovering) {
    const ui::Color fill = *hovering ? dashboard::BrandPalette::orangeHover : dashboard::BrandPalette::orangePrimary;
    const ui::View face = ui::Text(label)
                              .font(TovixType::label)
                              .environment(ui::tracking, 0.2)
                              .foregroundColor(ui::Color::black().withOpacity(0.85))
                              .padding(ui::EdgeInsets{.top = 6, .leading = 12, .bottom = 6, .trailing = 12})
                              .background(ui::Capsule().foregroundColor(fill));
    return ui::Button(face, [send, action] { send(action); })
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .accessibilityLabel(label);
  });
}

ui::View secondaryButton(const ReminderPromptProps::Secondary& secondary, const Send& send) {
  return ui::WithState<bool>(false, [secondary, send](const ui::State<bool>& hovering) {
    const ui::View face = ui::Text(secondary.label)
                              .font(TovixType::label)
                              .foregroundColor(*hovering ? CeremonyPalette::textPrimary : CeremonyPalette::textMuted)
                              .padding(ui::EdgeInsets{.top = 6, .leading = 10, .bottom = 6, .trailing = 10});
    return ui::Button(face, [send, action = secondary.action] { send(action); })
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .accessibilityLabel(secondary.label);
  });
}

ui::View content(const ReminderPromptProps& props, const Send& send) {
  if (props.actionsTrailing) {
    return ui::HStack({.alignment = ui::VerticalAlignment::top, .spacing = 8},
                      {textBlock(props), ui::Spacer(8), primaryButton(props, send)});
  }
  std::vector<ui::View> buttons{primaryButton(props, send)};
  if (props.secondary) buttons.push_back(secondaryButton(*props.secondary, send));
  return ui::VStack({.alignment = ui::HorizontalAlignment::leading, .spacing = 6},
                    {textBlock(props), ui::HStack({.alignment = ui::VerticalAlignment::center, .spacing = 8},
                                                  std::move(buttons))});
}

}  // namespace

ui::View ReminderPromptSurfaceView::view(platform::Date now) const {
  const ReminderPromptProps read = ReminderPromptProps::read(props);
  const Send send = [sendAction = sendAction](const std::string& action) {
    if (sendAction) sendAction(action);
  };
  const ui::View framed = content(read, send)
                             .padding(ui::EdgeInsets{.top = 4, .leading = 8, .bottom = 4, .trailing = 8})
                             .frame(ui::FlexibleFrame{.maxWidth = std::numeric_limits<double>::infinity(),
                                                      .alignment = ui::Alignment::leading()})
                             .padding(ui::EdgeInsets{.top = 8, .leading = 10, .bottom = 8, .trailing = 10})
                             .frame(ui::FixedFrame{.width = kCardWidth, .alignment = ui::Alignment::leading()});
  // The card keeps its natural height, so the countdown bar sits on its bottom edge.
  ui::View card = ui::fixedSize(framed, false, true);
  if (read.countdownSeconds) {
    card = card.overlay(ReminderCountdownBar{shownAt, *read.countdownSeconds}.view(now), ui::Alignment::bottom());
  }
  const ui::Shape outline{.kind = ui::ShapeKind::roundedRectangle,
                          .cornerRadius = dashboard::TovixRadius::surface,
                          .continuousCorners = true};
  return card.background(ui::ShapeView(outline).foregroundColor(CeremonyPalette::panel))
      .clipShape(outline)
      .overlay(ui::StrokeBorder(outline, 1).foregroundColor(CeremonyPalette::border));
}

}  // namespace tovix::apps
