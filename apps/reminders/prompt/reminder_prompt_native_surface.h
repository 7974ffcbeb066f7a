#pragma once

#include <functional>
#include <string>

#include "agents/any_codable.h"
#include "apps/hosting/tovix_native_surface_instance.h"
#include "apps/hosting/tovix_native_surface_registry.h"
#include "apps/reminders/prompt/reminder_prompt_surface_view.h"
#include "platform/clock.h"

namespace tovix::apps {

// The reminder prompt card as the native surface "tovix.reminder-prompt". Its
// countdown starts when the surface is made and keeps running across props
// updates; each view shows it at the clock's time.
class ReminderPromptNativeSurface final : public TovixNativeSurfaceInstance {
 public:
  // Adds the prompt's factory, replacing one added earlier under its id. The
  // clock must outlive the registry's surfaces.
  static void registerIn(TovixNativeSurfaceRegistry& registry, const platform::Clock& clock);

  ReminderPromptNativeSurface(const TovixNativeSurfaceContext& context, const agents::AnyCodable::Map& props,
                              const platform::Clock& clock);

  ui::View view() const override { return card_.view(clock_.now()); }
  bool redrawsEverySecond() const override;
  void update(const agents::AnyCodable::Map& props) override { card_.props = props; }
  void update(const TovixAppSurfaceGeometry&) override {}

 private:
  const platform::Clock& clock_;
  ReminderPromptSurfaceView card_;
};

}  // namespace tovix::apps
