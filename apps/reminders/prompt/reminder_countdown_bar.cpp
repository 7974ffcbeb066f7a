#include "apps/reminders/prompt/reminder_countdown_bar.h"

#include "apps/reminders/reminder_prompt_props.h"
#include "dashboard/kit/ceremony_palette.h"
#include "ui/geometry_reader.h"
#include "ui/views.h"

namespace tovix::apps {
namespace {

constexpr double kHeight = 2;

}  // namespace

ui::View ReminderCountdownBar::view(platform::Date now) const {
  const double fraction = countdownFraction(duration, now - startedAt);
  return ui::Rectangle()
      .foregroundColor(dashboard::CeremonyPalette::border)
      .overlay(ui::GeometryReader([fraction](ui::Size size) {
                 return ui::Rectangle()
                     .foregroundColor(dashboard::CeremonyPalette::accent)
                     .frame(ui::FixedFrame{.width = size.width * fraction, .height = kHeight})
                     .id("countdown-fill");
               }),
               ui::Alignment::leading())
      .frame(ui::FixedFrame{.height = kHeight})
      .id("countdown");
}

}  // namespace tovix::apps
