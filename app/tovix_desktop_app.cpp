#include "app/tovix_desktop_app.h"

#include "account/assistant_data_cleanup.h"
#include "app/app_shell_overlay_composition.h"
#include "platform/background.h"
#include "platform/uuid.h"

namespace tovix::app {

TovixDesktopApp::TovixDesktopApp(Dependencies dependencies)
    : deps_(dependencies),
      account_(
          {.account = deps_.account,
           .showMessage = [this](dashboard::WindowMessage message) { pendingMessageDialog().set(std::move(message)); },
           .showDashboard = [this] { deps_.showDashboard(); }}) {}

dashboard::WindowMessage TovixDesktopApp::customAppsNotice() {
  return {.id = platform::Uuid::random().text(),
          .title = "Custom apps no longer run",
          .message = "Tovix now runs only its own apps, like Water, Break and Music. Apps you made or installed have "
                     "stopped, and their files stay on this computer.",
          .dismissLabel = "OK"};
}

void TovixDesktopApp::startApplicationRuntimeIfNeeded() {
  sequence_.check();
  auto& store = deps_.store;
  store.breadcrumbs.mark("runtime.start_if_needed.begin", {{"is_running", store.isRunning()}});
  if (store.isRunning() || isStartingApplicationRuntime_) return;
  isStartingApplicationRuntime_ = true;

  AppShellOverlayComposition::install(store.overlayComposition, deps_.overlay);
  store.hotkeys.onToggleHideMascot = [toggle = store.toggleMascotOverlay, &overlay = deps_.overlay] {
    toggle(overlay, "hotkey");
  };
  // The stored session is checked once the server listens: the launch never
  // waits on the web service.
  store.start();
  account::AssistantDataCleanup::runOnce(store.appDefaults, store.standardDefaults, store.storage.appSupportDir(),
                                         deps_.background);
  if (store.takeCustomAppsNotice()) {
    pendingMessageDialog_ = customAppsNotice();
    changed_.emit();
  }
  store.whenAccountSettled([this](bool accountChanged) {
    restoreMascot(accountChanged);
    isStartingApplicationRuntime_ = false;
  });
}

platform::Task<platform::LinkLaunch> TovixDesktopApp::openSignIn() {
  sequence_.check();
  auto page = deps_.store.signInURL();
  if (!page.url) co_return platform::LinkLaunch{.failure = std::move(page.failure)};
  co_return co_await platform::runInBackground(
      deps_.background, [&links = deps_.links, url = std::move(*page.url)] { return links.open(url); });
}

void TovixDesktopApp::restoreMascot(bool accountChanged) {
  auto& store = deps_.store;
  // A moved-in account brings its own mascot; otherwise the one on the desk
  // comes back.
  if (!accountChanged) {
    deps_.overlay.ensureModeLifecycleCoordinator().restoreIfNeeded();
    store.activeMascot.syncActiveMascotIdentity(deps_.overlay.currentConfig());
  }
  store.markStartupMascotResolved();
  store.overlayControls.showMascotPickedDuringStartup(deps_.overlay);
}

ui::Binding<std::optional<dashboard::WindowMessage>> TovixDesktopApp::pendingMessageDialog() {
  sequence_.check();
  return {[this] { return pendingMessageDialog_; },
          [this](std::optional<dashboard::WindowMessage> message) {
            pendingMessageDialog_ = std::move(message);
            changed_.emit();
          }};
}

}  // namespace tovix::app
