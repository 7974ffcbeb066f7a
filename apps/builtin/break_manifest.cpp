#include "apps/builtin/break_manifest.h"

#include "apps/builtin/minutes_setting.h"
#include "apps/reminders/idle_input.h"
#include "apps/reminders/reminder_prompt_surface.h"

namespace tovix::apps {
namespace {

TovixAppManifest buildBreakManifest() {
  TovixAppManifest manifest;
  manifest.id = "break";
  manifest.name = "Break";
  manifest.description = "A gentle reminder to step away and take a break every so often.";
  manifest.version = "1.0.0";
  manifest.runtime.entry = "BreakRuntime";
  manifest.permissions = {{"mascot.behavior"}, {"surface.toast"}, {"surface.panel"}};
  manifest.reactions = {
      {.input = "behavior::rest",
       .lifetime = TovixAppRequestLifetime::held,
       .when = "When it is time to step away",
       .guidance = "Settle visibly and make the break feel inviting."},
      {.input = "behavior::focus",
       .lifetime = TovixAppRequestLifetime::held,
       .when = "When the break ends and work resumes",
       .guidance = "A brief return-to-work cue with renewed attention."},
  };
  manifest.settings = {{"intervalMinutes", minutesSetting("Remind me every", 30, 240, 1)},
                       {"breakMinutes", minutesSetting("Break length", 5, 60, 2)}};
  manifest.subscriptions = {{.kind = TovixAppSubscription::Kind::input, .target = std::string(kIdleInputName)}};
  manifest.timers = {{"tick", {.everyMinutes = 1.0 / 6.0}}};
  return manifest;
}

}  // namespace

const TovixAppManifest& breakManifest() {
  static const TovixAppManifest manifest = buildBreakManifest();
  return manifest;
}

const TovixSystemApp::SurfaceDeclarations& breakSurfaces() {
  static const TovixSystemApp::SurfaceDeclarations surfaces = {
      {"reminder", ReminderPromptSurface::declaration({"skip"}, 80, std::nullopt)}};
  return surfaces;
}

const agents::AnyCodable::Map& breakPromptProps() {
  static const agents::AnyCodable::Map props = {{"title", "Time for a break"},
                                                {"body", "Stand up and stretch."},
                                                {"primaryLabel", "Skip"},
                                                {"primaryAction", "skip"},
                                                {"layout", "actionsTrailing"}};
  return props;
}

const agents::AnyCodable::Map& breakOverToastProps() {
  static const agents::AnyCodable::Map props = {{"title", "Break's over"}, {"body", "Back to it."}};
  return props;
}

}  // namespace tovix::apps
