#include "apps/reminders/prompt/reminder_prompt_native_surface.h"

#include <memory>
#include <string>

#include "apps/reminders/reminder_prompt_props.h"
#include "apps/reminders/reminder_prompt_surface.h"

namespace tovix::apps {

void ReminderPromptNativeSurface::registerIn(TovixNativeSurfaceRegistry& registry, const platform::Clock& clock) {
  registry.add(std::string(ReminderPromptSurface::kViewId),
               [&clock](const TovixNativeSurfaceContext& context, const agents::AnyCodable::Map& props) {
                 return std::make_unique<ReminderPromptNativeSurface>(context, props, clock);
               });
}

ReminderPromptNativeSurface::ReminderPromptNativeSurface(const TovixNativeSurfaceContext& context,
                                                         const agents::AnyCodable::Map& props,
                                                         const platform::Clock& clock)
    : clock_(clock),
      card_{props, [send = context.sendAction](const std::string& action) { send(action, std::nullopt); },
            clock.now()} {}

bool ReminderPromptNativeSurface::redrawsEverySecond() const {
  return ReminderPromptProps::read(card_.props).countdownSeconds.has_value();
}

}  // namespace tovix::apps
