#include "store/built_in_apps.h"

#include "agents/monitors/codex_session_monitor.h"
#include "agents/installers/local_binary_resolver.h"
#include "apps/builtin/app_update_app.h"
#include "apps/builtin/break_system_app.h"
#include "apps/builtin/claude_code_system_app.h"
#include "apps/builtin/codex_system_app.h"
#include "apps/builtin/core_interactions_app.h"
#include "apps/builtin/cursor_system_app.h"
#include "apps/builtin/defaults_switch.h"
#include "apps/builtin/grok_build_system_app.h"
#include "apps/builtin/hermes_system_app.h"
#include "apps/builtin/kimi_code_system_app.h"
#include "apps/builtin/music_app.h"
#include "apps/builtin/open_code_system_app.h"
#include "apps/builtin/pim_personality_app.h"
#include "apps/builtin/system_health_app.h"
#include "apps/builtin/water_system_app.h"
#include "apps/builtin/work_with_me_system_app.h"
#include "apps/reminders/prompt/reminder_prompt_native_surface.h"
#include "apps/reminders/reminder_prompt_surface.h"
#include "apps/reminders/reminders_system_app.h"
#include "apps/reminders/work_step_reminder_hold.h"
#include "apps/workwithme/panel/work_with_me_panel_surface.h"
#include "apps/workwithme/work_with_me_panel_surface_props.h"
#include "platform/calendar.h"

namespace tovix::store {

void BuiltInApps::registerNativeSurfaces(apps::TovixNativeSurfaceRegistry& registry, const platform::Clock& clock) {
  apps::ReminderPromptNativeSurface::registerIn(registry, clock);
  apps::panel::WorkWithMePanelSurface::registerIn(registry);
}

BuiltInApps::BuiltInApps(Surroundings surroundings)
    : surroundings_(surroundings),
      workWithMe_(surroundings.storage.appSupportDir() / apps::WorkWithMeStore::kFileName, surroundings.clock),
      savedFlows_(surroundings.storage, surroundings.background, surroundings.clock),
      reminders_(surroundings.storage.appSupportDir() / "reminders.json",
                 [&clock = surroundings.clock] { return clock.now(); },
                 [&analytics = surroundings.analytics](diagnostics::AnalyticsEvent event,
                                                       const diagnostics::AnalyticsProperties& properties) {
                   analytics.track(event, properties);
                 }) {
  auto& main = surroundings.main;
  const auto& clock = surroundings.clock;
  const auto& accounts = surroundings.claudeAccounts;
  const auto now = [&clock] { return clock.now(); };
  const auto track = [&analytics = surroundings.analytics](diagnostics::AnalyticsEvent event,
                                                           const diagnostics::AnalyticsProperties& properties) {
    analytics.track(event, properties);
  };
  // Reminders wait while the mascot is paused and during work steps.
  hold_ = std::make_shared<apps::MascotAwareReminderHold>(surroundings.isMascotPaused,
                                                          std::make_shared<apps::WorkStepReminderHold>(workWithMe_));
  const agents::LocalBinaryResolver programs(platform::Paths::lookupIn(surroundings.environment)("PATH"),
                                             surroundings.paths.home());
  const auto codexSessions =
      agents::CodexSessionMonitor::defaultSessionsRoot(surroundings.environment, surroundings.paths.home());

  workWithMeApp_ = std::make_shared<apps::WorkWithMeSystemApp>(apps::WorkWithMeSystemApp::Dependencies{
      .store = workWithMe_,
      .main = main,
      .clock = clock,
      .defaults = surroundings_.standardDefaults,
      .savedFlows = [this] { return savedFlows_.account(surroundings_.storage.currentUserId()).library().flows; },
      .track = track});
  apps_ = {
      std::make_shared<apps::TovixCoreSystemApp>(
          main, apps::TovixCoreSystemApp::Options{.isContinuousGrabHapticsEnabled = apps::defaultsSwitch(
                                                      surroundings.appDefaults, "mascotContinuousGrabHapticsEnabled")}),
      std::make_shared<apps::ClaudeCodeSystemApp>(accounts),
      std::make_shared<apps::CodexSystemApp>(accounts, programs, codexSessions),
      std::make_shared<apps::KimiCodeSystemApp>(accounts, programs),
      std::make_shared<apps::GrokBuildSystemApp>(accounts, programs),
      std::make_shared<apps::OpenCodeSystemApp>(accounts, programs),
      std::make_shared<apps::CursorSystemApp>(accounts, programs),
      std::make_shared<apps::HermesSystemApp>(accounts, programs),
      workWithMeApp_,
      std::make_shared<apps::BreakSystemApp>(now, track, hold_),
      std::make_shared<apps::WaterSystemApp>(now, track, hold_, apps::ReminderPromptSession::loopTimeout(main)),
      std::make_shared<apps::RemindersSystemApp>(reminders_, hold_, now, platform::Calendar::autoupdatingCurrent(),
                                                 track, apps::ReminderPromptSession::loopTimeout(main)),
      std::make_shared<apps::SystemHealthSystemApp>(track),
      std::make_shared<apps::MusicSystemApp>(apps::MusicSystemApp::Options{
          .clock = clock,
          .followsBeat = apps::defaultsSwitch(surroundings.appDefaults, "musicReactionEnabled"),
          .beatStatus = [] { return environment::SystemAudioCaptureStatus::idle; },
          .track = track}),
      std::make_shared<apps::PimPersonalitySystemApp>(apps::PimPersonalitySystemApp::Options{.clock = clock}),
      std::make_shared<apps::AppUpdateSystemApp>(apps::ReminderPromptSurface::declaration),
  };
}

}  // namespace tovix::store
