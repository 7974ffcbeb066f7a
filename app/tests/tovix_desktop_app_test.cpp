#include "app/tovix_desktop_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "overlay/manager/mascot_overlay_owner.h"
#include "platform/manual_loop.h"
#include "platform/testing/temp_folder.h"
#include "server/testing/loopback_client.h"
#include "store/testing/runtime_stand_ins.h"
#include "ui/testing/fake_panel_window.h"

namespace tovix::app {
namespace {

// The application over the store as the program builds it, on a signed-out
// home.
class TovixDesktopAppTest : public ::testing::Test {
 protected:
  TovixDesktopAppTest() {
    store.emplace(standIns.surroundings(loop, loop.clock(), paths, panels, server::testing::freeLoopbackPort()));
    overlay = overlay::MascotOverlayOwner::make(
        {.appDefaults = store->appDefaults(), .accountUserId = [] { return std::nullopt; }});
    app.emplace(TovixDesktopApp::Dependencies{.store = *store, .overlay = *overlay, .background = standIns.background});
  }

  ~TovixDesktopAppTest() override {
    store->stop();
    app.reset();
    store.reset();
    settle();
  }

  void settle() {
    do {
      standIns.background.waitUntilIdle();
    } while (loop.runPending() > 0);
  }

  std::string breadcrumbs() {
    settle();
    std::ifstream file(store->breadcrumbs().logURL());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  platform::testing::TempFolder home;
  platform::Paths paths{home.path()};
  platform::ManualLoop loop;
  store::testing::RuntimeStandIns standIns;
  ui::testing::FakePanelWindowFactory panels;
  std::optional<store::AppStore> store;
  std::shared_ptr<overlay::MascotOverlayOwner> overlay;
  std::optional<TovixDesktopApp> app;
};

TEST_F(TovixDesktopAppTest, TheRuntimeStartsOnceHoweverManyTasksAskForIt) {
  store->setCustomAppsNoticeDue(true);
  app->startApplicationRuntimeIfNeeded();
  EXPECT_TRUE(store->isReady());
  EXPECT_FALSE(store->startupMascotResolved()) << "the mascot waits for the stored session to be settled";
  app->startApplicationRuntimeIfNeeded();
  settle();
  EXPECT_TRUE(store->startupMascotResolved());
  app->startApplicationRuntimeIfNeeded();

  const auto trail = breadcrumbs();
  const auto first = trail.find("runtime.start_if_needed.begin is_running=false");
  ASSERT_NE(first, std::string::npos) << trail;
  EXPECT_EQ(trail.find("is_running=false", first + 50), std::string::npos) << trail;
  EXPECT_NE(trail.find("runtime.start_if_needed.begin is_running=true"), std::string::npos) << trail;
  EXPECT_EQ(trail.find("runtime.prepare_account_storage"), std::string::npos) << "signed out: no account to prepare";

  const auto message = app->pendingMessageDialog();
  ASSERT_TRUE(message());
  EXPECT_EQ(message()->title, "Custom apps no longer run");
  EXPECT_FALSE(store->customAppsNoticeDue()) << "the notice is shown once";
  message.set(std::nullopt);
  EXPECT_FALSE(message());
}

TEST_F(TovixDesktopAppTest, WithoutTheNoticeDueNoMessageIsShown) {
  app->startApplicationRuntimeIfNeeded();
  settle();
  EXPECT_FALSE(app->pendingMessageDialog()());
  EXPECT_TRUE(overlay->controlContext().has_value()) << "the overlay is joined to the store before it starts";
}

}  // namespace
}  // namespace tovix::app
