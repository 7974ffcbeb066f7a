#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/hotkeys/global_hotkey_manager.h"
#include "app/hotkeys/us_keyboard_layout.h"
#include "control/surface/control_focus_surface.h"
#include "focus/hotkeys/control_hotkey_router.h"
#include "store/app_store_hotkey_sync_coordinator.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/control_module.h"
#include "store/diagnostics_module.h"
#include "store/focus_services.h"
#include "store/overlay_seam.h"
#include "store/sessions_module.h"
#include "store/settings_module.h"

namespace tovix::store {

// The global shortcuts: the hotkey manager, the router that sends them to the
// control layer's requests and the session switcher, and what keeps the two
// in step with the sessions and the requests.
class ShortcutsModule : public AppStoreModule {
 public:
  struct Dependencies {
    const AppStoreSurroundings& surroundings;
    SettingsModule& settings;
    DiagnosticsModule& diagnostics;
    SessionsModule& sessions;
    FocusServices& focus;
    ControlModule& control;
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

  FocusServices& focus_;
  ControlModule& control_;
  DiagnosticsModule& diagnostics_;
  app::UsKeyboardLayout keyboardLayout_;
  std::unique_ptr<app::GlobalHotkeyManager> hotkeys_;
  std::shared_ptr<focus::ControlHotkeyRouter> hotkeyRouter_;
  std::shared_ptr<AppStoreHotkeySyncCoordinator> hotkeySync_;
  std::function<bool()> isDashboardVisible_ = [] { return false; };
};

}  // namespace tovix::store
