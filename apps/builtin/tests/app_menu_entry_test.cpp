#include "apps/builtin/app_menu_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "apps/runtime/testing/test_app.h"

namespace tovix::apps {
namespace {

class MenuApp : public testing::TestApp {
 public:
  using TestApp::TestApp;
  AppMenuActivation menuActivation() const override { return asked; }
  bool hasActiveSession() const override { return activeSession; }
  std::string stopActionLabel() const override { return stopLabel; }

  AppMenuActivation asked = AppMenuActivation::none;
  bool activeSession = false;
  std::string stopLabel = "Stop";
};

TovixAppManifest manifestWith(bool timer, bool subscription, bool connection) {
  TovixAppManifest manifest;
  if (timer) manifest.timers["tick"] = {.everyMinutes = 1};
  if (subscription) manifest.subscriptions.push_back({TovixAppSubscription::Kind::connectorEvent, "hooks"});
  if (connection) manifest.connections.push_back({.id = "hooks", .provider = "agent"});
  return manifest;
}

TEST(AppMenuEntryTest, ActivationFollowsTheAppsWishThenItsBackgroundWork) {
  struct Case {
    const char* id;
    AppMenuActivation asked;
    TovixAppManifest manifest;
    AppMenuActivation expected;
  };
  using A = AppMenuActivation;
  const std::vector<Case> cases = {
      {"water", A::none, manifestWith(false, false, false), A::open},
      {"break", A::settings, manifestWith(true, false, false), A::open},
      {"plain", A::none, manifestWith(false, false, false), A::settings},
      {"timer only", A::none, manifestWith(true, false, false), A::toggle},
      {"subscription only", A::none, manifestWith(false, true, false), A::toggle},
      {"connection only", A::none, manifestWith(false, false, true), A::toggle},
      {"asks open", A::open, manifestWith(true, true, true), A::open},
      {"asks settings", A::settings, manifestWith(true, false, false), A::settings},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    MenuApp app(c.id, c.manifest);
    app.asked = c.asked;
    EXPECT_EQ(AppMenuEntry::activationFor(app), c.expected);
  }
}

TEST(AppMenuEntryTest, AnActiveSessionOffersToStopWhateverTheActivation) {
  MenuApp app("work-with-me");
  app.asked = AppMenuActivation::open;
  EXPECT_EQ(AppMenuEntry::forApp(app),
            (AppMenuEntry{"work-with-me", "work-with-me", "circle", AppMenuActivation::open}));

  app.activeSession = true;
  app.stopLabel = "Stop session";
  EXPECT_EQ(AppMenuEntry::forApp(app),
            (AppMenuEntry{"work-with-me", "Stop session", "stop.fill", AppMenuActivation::open}));
}

}  // namespace
}  // namespace tovix::apps
