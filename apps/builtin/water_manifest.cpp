#include "apps/builtin/water_manifest.h"

#include "apps/builtin/minutes_setting.h"
#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_prompt_surface.h"

namespace tovix::apps {
namespace {

TovixAppManifest buildWaterManifest() {
  TovixAppManifest manifest;
  manifest.id = "water";
  manifest.name = "Water";
  manifest.description = "A gentle reminder to drink some water every so often.";
  manifest.version = "1.0.0";
  manifest.runtime.entry = "WaterRuntime";
  manifest.permissions = {{"mascot.action"}, {"mascot.behavior"}, {"surface.panel"}};
  manifest.reactions = {
      {.input = "action::drinkWater",
       .lifetime = TovixAppRequestLifetime::held,
       .when = "While the water reminder is open",
       .guidance = "Drink steadily in a way that fits the mascot's body and personality."},
      {.input = "behavior::celebrate",
       .lifetime = TovixAppRequestLifetime::held,
       .when = "After the user confirms they drank water",
       .guidance = "A warm, compact moment of encouragement."},
      {.input = "behavior::error",
       .lifetime = TovixAppRequestLifetime::held,
       .when = "When the reminder is snoozed or dismissed",
       .guidance = "A gentle disappointed beat, never guilt-inducing."},
  };
  manifest.settings = {{"intervalMinutes", minutesSetting("Remind me every", 45, 240, 1)}};
  manifest.subscriptions = {{.kind = TovixAppSubscription::Kind::input, .target = std::string(kIdleInputName)}};
  manifest.timers = {{"tick", {.everyMinutes = 1.0 / 6.0}}};
  return manifest;
}

}  // namespace

const TovixAppManifest& waterManifest() {
  static const TovixAppManifest manifest = buildWaterManifest();
  return manifest;
}

const TovixSystemApp::SurfaceDeclarations& waterSurfaces() {
  static const TovixSystemApp::SurfaceDeclarations surfaces = {
      {"reminder", ReminderPromptSurface::declaration({"drank", "snooze"}, 82,
                                                      ReminderPromptSurface::escapeSends("snooze"))}};
  return surfaces;
}

ReminderPromptSession::Prompt waterPrompt() {
  return {.title = "Time to drink some water",
          .body = "Take a sip, then mark it done.",
          .primaryLabel = "I drank it",
          .primaryAction = "drank",
          .secondaryLabel = "Snooze",
          .secondaryAction = "snooze",
          .performance = {mascot::MascotInputTarget::action("drinkWater")},
          .analytics = {{"kind", "water"}, {"schedule", "every"}}};
}

}  // namespace tovix::apps
