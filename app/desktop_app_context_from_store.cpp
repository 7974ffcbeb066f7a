#include "app/desktop_app_context_from_store.h"

#include "app/overlay_composition_context_from_store.h"

namespace tovix::app {

DesktopAppContext desktopAppContextFromStore(store::AppStore& store) {
  return {.breadcrumbs = store.breadcrumbs(),
          .isRunning = [&store] { return store.isRunning(); },
          .start = [&store] { store.start(); },
          .overlayComposition = overlayCompositionContextFromStore(store),
          .hotkeys = store.hotkeyManager(),
          .toggleMascotOverlay = [&store](overlay::OverlayManager& overlay,
                                          const std::string& source) { store.toggleMascotOverlay(overlay, source); },
          .appDefaults = store.appDefaults(),
          .standardDefaults = store.standardDefaults(),
          .storage = store.storage(),
          .takeCustomAppsNotice =
              [&store] {
                const bool due = store.customAppsNoticeDue();
                store.setCustomAppsNoticeDue(false);
                return due;
              },
          .whenAccountSettled =
              [&store](std::function<void(bool accountChanged)> settled) {
                store.whenAccountSettled(std::move(settled));
              },
          .activeMascot = store.activeMascot(),
          .markStartupMascotResolved = [&store] { store.setStartupMascotResolved(true); },
          .overlayControls = store.overlayControls(),
          .signInURL = [&store] { return store.auth().signInURL(); }};
}

}  // namespace tovix::app
