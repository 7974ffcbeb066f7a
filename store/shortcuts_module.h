#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/hotkeys/global_hotkey_manager.h"
#include "app/hotkeys/us_keyboard_layout.h"
#include "agents/sessions/session_store.h"
#include "agents/sessions/session_switcher_store.h"
#include "control/surface/control_focus_surface.h"
#include "control/surface/notification_control_composition.h"
#include "diagnostics/analytics_service.h"
#include "focus/hotkeys/control_hotkey_router.h"
#include "platform/defaults.h"
#include "store/app_store_hotkey_sync_coordinator.h"
#include "store/app_store_interaction_analytics_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/focus_session_links.h"
#include "store/overlay_seam.h"

namespace tovix::store {

// The global shortcuts: the hotkey manager, the router that sends them to the
// control layer's requests and the session switcher, and what keeps the two
// in step with the sessions and the requests.
class ShortcutsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    platform::Defaults& appDefaults;
    diagnostics::AnalyticsService& analytics;
    agents::SessionStore& sessions;
    agents::SessionSwitcherStore& sessionSwitcher;
    FocusSessionLinks focus;
    control::NotificationControlComposition& control;
    // Marked as a shortcut on the mascot's card while a shortcut answers.
    std::optional<AppStoreInteractionAnalyticsCoordinator::ResponseOrigin>& responseOrigin;
    OverlaySeam& overlay;
  };

  explicit ShortcutsModule(const Dependencies& dependencies);

  void stop() override;

  app::GlobalHotkeyManager& hotkeyManager() { return *hotkeys_; }
  focus::ControlHotkeyRouter& hotkeyRouter() { return *hotkeyRouter_; }
  // A focus surface over the control layer, built for one use.
  control::ControlFocusSurface controlFocusSurface();
  // Tells the focus surface whether the dashboard shows; the hotkey manager
  // brings it forward or sends it away.
  void setDashboardFocus(std::function<bool()> isVisible) { isDashboardVisible_ = std::move(isVisible); }

 private:
  void createHotkeyRouting(const Dependencies& dependencies);

  FocusSessionLinks focus_;
  control::NotificationControlComposition& control_;
  diagnostics::AnalyticsService& analytics_;
  app::UsKeyboardLayout keyboardLayout_;
  std::unique_ptr<app::GlobalHotkeyManager> hotkeys_;
  std::shared_ptr<focus::ControlHotkeyRouter> hotkeyRouter_;
  std::shared_ptr<AppStoreHotkeySyncCoordinator> hotkeySync_;
  std::function<bool()> isDashboardVisible_ = [] { return false; };
};

}  // namespace tovix::store
