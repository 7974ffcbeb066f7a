#include "app/tovix_desktop_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/tests/store_with_overlay_fixture.h"
#include "store/focus_services.h"

namespace tovix::app {
namespace {

// The application over the store as the program builds it.
class TovixDesktopAppTest : public testing::StoreWithOverlayFixture {
 protected:
  TovixDesktopAppTest() {
    app.emplace(appDependencies(store->focus().linkLauncher()));
  }

  ~TovixDesktopAppTest() override {
    store->stop();
    app.reset();
  }

  std::string breadcrumbs() {
    settle();
    std::ifstream file(store->breadcrumbs().logURL());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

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
