#include "store/shortcuts_module.h"

#include <utility>

namespace tovix::store {

ShortcutsModule::ShortcutsModule(const Dependencies& dependencies)
    : focus_(dependencies.focus),
      control_(dependencies.control),
      analytics_(dependencies.analytics),
      hotkeys_(std::make_unique<app::GlobalHotkeyManager>(
          dependencies.surroundings.main, dependencies.surroundings.clock, dependencies.appDefaults,
          keyboardLayout_, dependencies.surroundings.keyboardTap, dependencies.surroundings.pointerIntents)) {
  createHotkeyRouting(dependencies);
}

void ShortcutsModule::createHotkeyRouting(const Dependencies& dependencies) {
  auto& overlay = dependencies.overlay;
  auto& interactions = control_.interactionSurface();
  hotkeyRouter_ = focus::ControlHotkeyRouter::make(
      {.hotkeyManager = *hotkeys_,
       .sessionSwitcherStore = dependencies.sessionSwitcher,
       .sessionSurface = focus_.surface,
       .interactionSurface = interactions,
       .focusSurface = [this] { return std::optional(controlFocusSurface()); },
       .callbacks = {.showExpandedRequest = [&overlay] { overlay.showExpandedRequest(); },
                     .showExpandedAsk = [&overlay](const platform::Uuid& id) { overlay.showExpandedAsk(id); },
                     .showSessionSwitcher = [&overlay] { overlay.showSessionSwitcher(); },
                     .updateSessionSwitcher = [&overlay] { overlay.updateSessionSwitcher(); },
                     .dismissSessionSwitcher = [&overlay] { overlay.dismissSessionSwitcher(); },
                     .isExpandedInteractionActive = [&overlay] { return overlay.isExpandedInteractionActive(); }},
       .track = [&analytics = analytics_](diagnostics::AnalyticsEvent event,
                                                        const diagnostics::AnalyticsProperties& properties) {
         analytics.track(event, properties);
       },
       .answerAsShortcutOnMascotCard =
           [&origin = dependencies.responseOrigin](const std::function<void()>& answer) {
             using Origin = AppStoreInteractionAnalyticsCoordinator::ResponseOrigin;
             const auto previous =
                 std::exchange(origin, Origin{.surface = Origin::Surface::mascotCard, .isShortcut = true});
             answer();
             origin = previous;
           }});
  auto& sessions = dependencies.sessions;
  hotkeySync_ = AppStoreHotkeySyncCoordinator::make(
      {.main = dependencies.surroundings.main,
       .router = {.wire = [router = hotkeyRouter_.get()] { router->wire(); },
                  .handleSessionPhasesChanged =
                      [router = hotkeyRouter_.get()] { router->handleSessionPhasesChanged(); }},
       .sessionPhasesChanged = sessions.onPhasesChanged,
       .lifecycleEvents = interactions.lifecycleEvents(),
       .activeSessionCount = [this] { return focus_.reader.activeSessions().size(); },
       .setHotkeyActiveSessionCount = [this](std::int32_t count) { hotkeys_->shared().activeSessionCount = count; },
       .mascotRuntimeSurface = [&overlay] { return overlay.runtimeSurface(); },
       .callbacks = {.repositionForToast = [&overlay] { overlay.repositionForToast(); },
                     .surfaceParticipantsChanged = [&overlay] { overlay.surfaceParticipantsChanged(); }}});
  hotkeySync_->install();
}

control::ControlFocusSurface ShortcutsModule::controlFocusSurface() {
  return control::ControlFocusSurface(
      control_.interactionSurface(), focus_.reader, control_.interactionActionRouter(), focus_.channel,
      [this] { hotkeys_->toggleFocus(); }, [this] { return isDashboardVisible_(); },
      [this](diagnostics::AnalyticsEvent event, const diagnostics::AnalyticsProperties& properties) {
        analytics_.track(event, properties);
      });
}

void ShortcutsModule::stop() {
  hotkeySync_->stop();
  hotkeys_->stop();
}

}  // namespace tovix::store
