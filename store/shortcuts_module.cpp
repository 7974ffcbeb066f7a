#include "store/shortcuts_module.h"

#include <utility>

namespace tovix::store {

ShortcutsModule::ShortcutsModule(const Dependencies& dependencies)
    : focus_(dependencies.focus),
      control_(dependencies.control),
      diagnostics_(dependencies.diagnostics),
      hotkeys_(std::make_unique<app::GlobalHotkeyManager>(
          dependencies.surroundings.main, dependencies.surroundings.clock, dependencies.settings.appDefaults(),
          keyboardLayout_, dependencies.surroundings.keyboardTap, dependencies.surroundings.pointerIntents)) {
  createHotkeyRouting(dependencies);
}

void ShortcutsModule::createHotkeyRouting(const Dependencies& dependencies) {
  auto& overlay = dependencies.overlay;
  auto& interactions = control_.control().interactionSurface();
  hotkeyRouter_ = focus::ControlHotkeyRouter::make(
      {.hotkeyManager = *hotkeys_,
       .sessionSwitcherStore = dependencies.sessions.sessionSwitcher(),
       .sessionSurface = focus_.sessionSurface(),
       .interactionSurface = interactions,
       .focusSurface = [this] { return std::optional(controlFocusSurface()); },
       .callbacks = {.showExpandedRequest = [&overlay] { overlay.showExpandedRequest(); },
                     .showExpandedAsk = [&overlay](const platform::Uuid& id) { overlay.showExpandedAsk(id); },
                     .showSessionSwitcher = [&overlay] { overlay.showSessionSwitcher(); },
                     .updateSessionSwitcher = [&overlay] { overlay.updateSessionSwitcher(); },
                     .dismissSessionSwitcher = [&overlay] { overlay.dismissSessionSwitcher(); },
                     .isExpandedInteractionActive = [&overlay] { return overlay.isExpandedInteractionActive(); }},
       .track = [&analytics = diagnostics_.analytics()](diagnostics::AnalyticsEvent event,
                                                        const diagnostics::AnalyticsProperties& properties) {
         analytics.track(event, properties);
       },
       .answerAsShortcutOnMascotCard =
           [&origin = control_.currentResponseOrigin()](const std::function<void()>& answer) {
             using Origin = ControlModule::ResponseOrigin;
             const auto previous =
                 std::exchange(origin, Origin{.surface = Origin::Surface::mascotCard, .isShortcut = true});
             answer();
             origin = previous;
           }});
  auto& sessions = dependencies.sessions.sessions();
  hotkeySync_ = AppStoreHotkeySyncCoordinator::make(
      {.router = {.wire = [router = hotkeyRouter_.get()] { router->wire(); },
                  .handleSessionPhasesChanged =
                      [router = hotkeyRouter_.get()] { router->handleSessionPhasesChanged(); }},
       .sessionPhasesChanged = sessions.onPhasesChanged,
       .lifecycleEvents = interactions.lifecycleEvents(),
       .activeSessionCount = [this] { return focus_.sessionReader().activeSessions().size(); },
       .setHotkeyActiveSessionCount = [this](std::int32_t count) { hotkeys_->shared().activeSessionCount = count; },
       .mascotRuntimeSurface = [&overlay] { return overlay.runtimeSurface(); },
       .callbacks = {.repositionForToast = [&overlay] { overlay.repositionForToast(); },
                     .surfaceParticipantsChanged = [&overlay] { overlay.surfaceParticipantsChanged(); }}});
  hotkeySync_->install();
}

control::ControlFocusSurface ShortcutsModule::controlFocusSurface() {
  auto& control = control_.control();
  return control::ControlFocusSurface(
      control.interactionSurface(), focus_.sessionReader(), control.interactionActionRouter(), focus_.channel(),
      [this] { hotkeys_->toggleFocus(); }, [this] { return isDashboardVisible_(); },
      [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
        diagnostics_.analytics().track(event, properties);
      });
}

void ShortcutsModule::stop() {
  hotkeySync_->stop();
  hotkeys_->stop();
}

}  // namespace tovix::store
