#pragma once

#include <functional>
#include <string>

#include "account/auth_service.h"
#include "account/local_storage.h"
#include "app/hotkeys/global_hotkey_manager.h"
#include "app/overlay_composition_context.h"
#include "diagnostics/diagnostic_breadcrumbs.h"
#include "overlay/manager/overlay_manager.h"
#include "platform/defaults.h"
#include "store/active_mascot_selection.h"
#include "store/mascot_overlay_controls.h"

namespace tovix::app {

// What the application drives of the store: its one start, what joins the
// overlay to it, the mascot the launch brings back, and the launch's one-time
// clean-up and notice. The references outlive the application. Main thread
// only.
struct DesktopAppContext {
  diagnostics::DiagnosticBreadcrumbs& breadcrumbs;
  // Between the store's first start and the end of the process.
  std::function<bool()> isRunning;
  std::function<void()> start;
  OverlayCompositionContext overlayComposition;
  GlobalHotkeyManager& hotkeys;
  // `source` is for analytics.
  std::function<void(overlay::OverlayManager& overlay, const std::string& source)> toggleMascotOverlay;
  // What the assistant data clean-up empties.
  platform::Defaults& appDefaults;
  platform::Defaults& standardDefaults;
  account::LocalStorage& storage;
  // Whether the user is to be told that their own apps no longer run;
  // asking clears it.
  std::function<bool()> takeCustomAppsNotice;
  // Runs `settled` once the launch's check of the stored session has ended.
  std::function<void(std::function<void(bool accountChanged)> settled)> whenAccountSettled;
  store::ActiveMascotSelection& activeMascot;
  // The start-up sequence decided which mascot it shows.
  std::function<void()> markStartupMascotResolved;
  store::MascotOverlayControls& overlayControls;
  // The browser's page for a new sign-in, or why there is none.
  std::function<account::AuthService::SignInURL()> signInURL;
};

}  // namespace tovix::app
