#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/desktop_account_context_from_store.h"
#include "app/desktop_app_context_from_store.h"
#include "app/tovix_desktop_app.h"
#include "overlay/manager/mascot_overlay_owner.h"
#include "platform/defaults.h"
#include "platform/http_client.h"
#include "platform/manual_loop.h"
#include "platform/paths.h"
#include "platform/testing/temp_folder.h"
#include "server/testing/loopback_client.h"
#include "store/settings_module.h"
#include "store/testing/runtime_stand_ins.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::app::testing {

// The store as the program builds it, not yet started, on a signed-out home,
// and the mascot overlay's owner beside it. With `webServiceOrigin` the
// settings name that web service before the store reads them; with
// `webRequests` the store's HTTP requests go there instead of being recorded.
class StoreWithOverlayFixture : public ::testing::Test {
 protected:
  explicit StoreWithOverlayFixture(std::optional<std::string> webServiceOrigin = std::nullopt,
                                   platform::HttpClient* webRequests = nullptr) {
    if (webServiceOrigin) {
      platform::Defaults::appSuite(paths, loop.clock())
          ->set(store::SettingsModule::kWebServiceOriginKey, std::move(*webServiceOrigin));
    }
    store.emplace(
        standIns.surroundings(loop, loop.clock(), paths, panels, server::testing::freeLoopbackPort(), webRequests));
    overlay = overlay::MascotOverlayOwner::make(
        {.appDefaults = store->appDefaults(), .accountUserId = [] { return std::nullopt; }});
  }

  ~StoreWithOverlayFixture() override {
    store.reset();
    settle();
  }

  // What the application takes of this store and overlay, opening links with
  // `links`.
  TovixDesktopApp::Dependencies appDependencies(const platform::LinkLauncher& links) {
    return {.store = desktopAppContextFromStore(*store),
            .overlay = *overlay,
            .background = standIns.background,
            .links = links,
            .account = desktopAccountContextFromStore(*store, loop, loop.clock()),
            .showDashboard = [] {}};
  }

  // Runs the loop until the background queue and the loop have nothing left.
  void settle() {
    do {
      standIns.background.waitUntilIdle();
    } while (loop.runPending() > 0);
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  store::testing::RuntimeStandIns standIns;
  ui::testing::FakePanelWindowFactory panels;
  std::optional<store::AppStore> store;
  std::shared_ptr<overlay::MascotOverlayOwner> overlay;
};

}  // namespace tovix::app::testing
