#include "apps/reminders/reminders_manifest.h"

#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_prompt_surface.h"

namespace tovix::apps {
namespace {

using mascot::MascotBehaviorFamily;
using mascot::MascotInputTarget;

TovixAppReactionDeclaration reaction(std::string input, TovixAppRequestLifetime lifetime, std::string when,
                                     std::string guidance) {
  return {.input = std::move(input), .lifetime = lifetime, .when = std::move(when), .guidance = std::move(guidance)};
}

TovixAppManifest makeManifest() {
  using L = TovixAppRequestLifetime;
  TovixAppManifest manifest;
  manifest.id = "reminders";
  manifest.name = "Reminders";
  manifest.description = "Your own reminders, acted out by your mascot.";
  manifest.version = "1.0.0";
  manifest.runtime.entry = "RemindersRuntime";
  manifest.permissions = {{"mascot.action"}, {"mascot.behavior"}, {"surface.panel"}};
  manifest.reactions = {
      reaction("action::drinkWater", L::held, "While a water reminder is open",
               "Drink steadily in a way that fits the mascot's body and personality."),
      reaction("action::stretch", L::held, "While a stretch reminder is open",
               "An easy full-body stretch, arms up and shoulders rolling."),
      reaction("behavior::rest", L::held, "While a break reminder is open",
               "Settle visibly and make the break feel inviting."),
      reaction("behavior::attention", L::pulse,
               "When a reminder in your own words opens, or the mascot has no pose for it",
               "A short, friendly call for attention."),
      reaction("behavior::celebrate", L::held, "After you mark a reminder done",
               "A warm, compact moment of encouragement."),
      reaction("behavior::error", L::held, "When a reminder is snoozed",
               "A gentle disappointed beat, never guilt-inducing."),
  };
  manifest.subscriptions = {{.kind = TovixAppSubscription::Kind::input, .target = std::string(kIdleInputName)}};
  manifest.timers = {{"tick", {.everyMinutes = 1.0 / 6.0}}};
  return manifest;
}

}  // namespace

const TovixAppManifest& remindersManifest() {
  static const TovixAppManifest manifest = makeManifest();
  return manifest;
}

const TovixSystemApp::SurfaceDeclarations& remindersSurfaces() {
  static const TovixSystemApp::SurfaceDeclarations surfaces = {
      {"reminder", ReminderPromptSurface::declaration({"done", "snooze"}, 82,
                                                      ReminderPromptSurface::escapeSends("snooze"))},
  };
  return surfaces;
}

ReminderPromptSession::Prompt reminderPrompt(const ReminderWhat& what) {
  ReminderPromptSession::Prompt prompt{
      .primaryLabel = "Done", .primaryAction = "done", .secondaryLabel = "Snooze", .secondaryAction = "snooze"};
  switch (what.kind()) {
    case ReminderWhat::Kind::water:
      prompt.title = "Time to drink some water";
      prompt.body = "Take a sip, then mark it done.";
      prompt.primaryLabel = "I drank it";
      prompt.performance = {MascotInputTarget::action("drinkWater")};
      break;
    case ReminderWhat::Kind::breakTime:
      prompt.title = "Time for a break";
      prompt.body = "Stand up and step away for a minute.";
      prompt.performance = {MascotInputTarget::behavior(MascotBehaviorFamily::rest)};
      break;
    case ReminderWhat::Kind::stretch:
      prompt.title = "Time to stretch";
      prompt.body = "Roll your shoulders and reach up.";
      prompt.performance = {MascotInputTarget::action("stretch"), MascotInputTarget::action("idleStretch")};
      break;
    case ReminderWhat::Kind::custom:
      prompt.title = what.text();
      break;
  }
  return prompt;
}

}  // namespace tovix::apps
