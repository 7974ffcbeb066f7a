#include "store/app_catalog.h"

#include <gtest/gtest.h>

#include <limits>

#include "store/tests/app_catalog_fixture.h"

namespace tovix::store {
namespace {

using apps::AppCategory;
using apps::AppMenuActivation;
using overlay::AppMenuItem;
using Strings = std::vector<std::string>;

class AppCatalogTest : public testing::AppCatalogFixture {};

const std::vector<AppMenuItem> kFixedItems = {
    {AppMenuItem::ChangeMascot{}}, {AppMenuItem::Sessions{}}, {AppMenuItem::Settings{}}};

std::vector<AppMenuItem> withFixedItems(std::vector<AppMenuItem> items) {
  items.insert(items.end(), kFixedItems.begin(), kFixedItems.end());
  return items;
}

AppMenuItem chip(const std::string& appId, AppMenuActivation activation, std::string title = {},
                 std::string symbol = "circle") {
  return {AppMenuItem::App{appId, activation, title.empty() ? appId : title, std::move(symbol)}};
}

TEST_F(AppCatalogTest, PausingTwiceRecordsOnceAndStopsTheRunningApp) {
  const auto water = add("water", AppCategory::companions);
  startPass();
  int changes = 0;
  const platform::ScopedConnection observing = catalog->changed().connect([&] { ++changes; });

  catalog->pauseSystemApp("water", "radial_menu");
  catalog->pauseSystemApp("water", "radial_menu");
  EXPECT_EQ(changes, 1);

  EXPECT_EQ(water->calls, (Strings{"start", "stop"}));
  EXPECT_EQ(clearedAgentStates, (Strings{"water", "water"}));
  EXPECT_EQ(storedIds(AppCatalogPreferences::kPausedAppIdsKey), Strings{"water"});
  EXPECT_EQ(lifecycleEvents(), Strings{"water false radial_menu"});

  catalog->resumeSystemApp("water", "menu_bar");
  EXPECT_EQ(water->calls, (Strings{"start", "stop", "start"}));
  EXPECT_EQ(storedIds(AppCatalogPreferences::kPausedAppIdsKey), Strings{});
  EXPECT_EQ(lifecycleEvents(), (Strings{"water false radial_menu", "water true menu_bar"}));
  EXPECT_EQ(changes, 2);
}

TEST_F(AppCatalogTest, ResumingAnAppThatWasNotPausedRecordsNothingButStillAsksTheRuntime) {
  const auto water = add("water", AppCategory::companions);
  startPass();
  manager->pauseApp("water");

  catalog->resumeSystemApp("water", "radial_menu");

  EXPECT_EQ(water->calls, (Strings{"start", "stop", "start"}));
  EXPECT_TRUE(lifecycleEvents().empty());
}

TEST_F(AppCatalogTest, SetupHoldsBackTheSetupAgentsThatItDoesNotAllow) {
  struct Case {
    const char* name;
    std::string appId;
    bool setupRequired;
    bool allowedForSetup;
    bool pausedByUser;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"held back during setup", "claude-code", true, false, false, true},
      {"allowed during setup although paused", "codex", true, true, true, false},
      {"user's pause once setup is done", "cursor", false, true, true, true},
      {"running once setup is done", "hermes", false, false, false, false},
      {"other agents are not held back", "grok-build", true, false, false, false},
      {"other apps keep the user's pause", "water", true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gate = c.setupRequired ? setupRequired() : setupComplete();
    allowed = c.allowedForSetup ? std::set<std::string>{c.appId} : std::set<std::string>{};
    appDefaults.set(AppCatalogPreferences::kPausedAppIdsKey,
                    c.pausedByUser ? platform::DefaultsValue::Array{c.appId} : platform::DefaultsValue::Array{});
    makeCatalog();
    EXPECT_EQ(catalog->isPaused(c.appId), c.expected);
  }
}

TEST_F(AppCatalogTest, OnlyAgentAndCompanionAppsLeaveTheCatalog) {
  addBuiltInApps();
  const std::vector<std::string> everyId = {"claude-code",   "water",           "work-with-me", "tovix-core",
                                            "tovix-updates", "pim-personality", "unknown"};
  appDefaults.set(AppCatalogPreferences::kRemovedCatalogAppIdsKey,
                  platform::DefaultsValue::Array(everyId.begin(), everyId.end()));
  makeCatalog();

  struct Case {
    std::string appId;
    bool added;
    bool removable;
  };
  const std::vector<Case> cases = {
      {"claude-code", false, true}, {"water", false, true},          {"work-with-me", false, true},
      {"tovix-core", true, false},  {"tovix-updates", false, false}, {"pim-personality", false, false},
      {"unknown", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appId);
    EXPECT_EQ(catalog->isAppAdded(c.appId), c.added);
    EXPECT_EQ(catalog->canRemoveAppFromApps(c.appId), c.removable);
  }
}

TEST_F(AppCatalogTest, AppsOfTheApplicationCannotBeRemoved) {
  addBuiltInApps();
  catalog->pauseSystemApp("music", "test");
  const auto paused = catalog->pausedAppIds();
  const auto removed = catalog->removedCatalogAppIds();

  for (const std::string appId : {"tovix-core", "tovix-updates", "unknown"}) {
    SCOPED_TRACE(appId);
    try {
      catalog->removeAppFromApps(appId, "settings");
      ADD_FAILURE() << "removed";
    } catch (const AppCatalogError& error) {
      EXPECT_EQ(error.appId(), appId);
      EXPECT_EQ(std::string(error.what()), "App '" + appId + "' is part of Tovix and cannot be removed.");
    }
    EXPECT_EQ(catalog->pausedAppIds(), paused);
    EXPECT_EQ(catalog->removedCatalogAppIds(), removed);
  }
}

TEST_F(AppCatalogTest, ARemovedAgentAppStaysRemovedAndPausedAfterARestartUntilAddedBack) {
  addBuiltInApps();
  const auto codex = std::dynamic_pointer_cast<testing::CatalogApp>(manager->registeredApps()[1]);

  catalog->removeAppFromApps("codex", "connect_page");
  catalog->removeAppFromApps("opencode", "connect_page");
  makeCatalog();

  EXPECT_FALSE(catalog->isAppAdded("codex"));
  EXPECT_TRUE(catalog->isPaused("codex"));
  EXPECT_EQ(storedIds(AppCatalogPreferences::kRemovedCatalogAppIdsKey), (Strings{"codex", "opencode"}));
  EXPECT_EQ(codex->calls, (Strings{"start", "stop"}));

  catalog->addCatalogApp("codex", "connect_page");
  catalog->addCatalogApp("unknown", "connect_page");
  EXPECT_TRUE(catalog->isAppAdded("codex"));
  EXPECT_EQ(storedIds(AppCatalogPreferences::kRemovedCatalogAppIdsKey), Strings{"opencode"});
  EXPECT_EQ(codex->calls, (Strings{"start", "stop", "start"}));
  EXPECT_EQ(lifecycleEvents(),
            (Strings{"codex false connect_page", "opencode false connect_page", "codex true connect_page"}));
}

TEST_F(AppCatalogTest, WithoutChoicesTheMenuShowsWorkWithMeThenTheFixedItems) {
  addBuiltInApps();
  EXPECT_EQ(catalog->buildAppMenuItems(), withFixedItems({chip("work-with-me", AppMenuActivation::open)}));

  updateVersion = "2.4.0";
  auto items = catalog->buildAppMenuItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front(), AppMenuItem{AppMenuItem::UpdateApp{"2.4.0"}});

  catalog->pauseSystemApp("work-with-me", "test");
  updateVersion.reset();
  EXPECT_EQ(catalog->buildAppMenuItems(), kFixedItems);

  runtimeMissing = true;
  EXPECT_EQ(catalog->buildAppMenuItems(), kFixedItems);
}

TEST_F(AppCatalogTest, ChosenAppsJoinTheMenuInItsOrderWithTheirActivation) {
  apps::TovixAppManifest ticking;
  ticking.timers["tick"] = {.everyMinutes = 1};
  add("focus", AppCategory::companions, AppMenuActivation::open);
  add("music", AppCategory::companions, AppMenuActivation::none, ticking);
  for (const char* appId : {"reminders", "break", "water", "claude-code"}) add(appId, AppCategory::companions);
  add("work-with-me", AppCategory::companions, AppMenuActivation::open);
  for (const auto& app : manager->registeredApps()) catalog->setAppInMenu(app->id(), true, "settings");

  EXPECT_EQ(catalog->buildAppMenuItems(),
            withFixedItems({chip("work-with-me", AppMenuActivation::open), chip("water", AppMenuActivation::open),
                            chip("break", AppMenuActivation::open), chip("reminders", AppMenuActivation::settings),
                            chip("music", AppMenuActivation::toggle), chip("focus", AppMenuActivation::open)}));
}

TEST_F(AppCatalogTest, AnAppWithAnActiveSessionOffersToStopIt) {
  const auto workWithMe = add("work-with-me", AppCategory::companions, AppMenuActivation::open);
  workWithMe->activeSession = true;

  EXPECT_TRUE(catalog->hasActiveSession("work-with-me"));
  EXPECT_FALSE(catalog->hasActiveSession("unknown"));
  EXPECT_EQ(catalog->buildAppMenuItems(),
            withFixedItems({chip("work-with-me", AppMenuActivation::open, "Stop focus", "stop.fill")}));
}

TEST_F(AppCatalogTest, MenuChoicesAreRecordedOnlyWhenTheyChangeTheMenu) {
  addBuiltInApps();
  catalog->pauseSystemApp("music", "test");
  struct Case {
    const char* name;
    std::string appId;
    bool visible;
    bool stored;
    bool inMenu;
    bool recorded;
  };
  const std::vector<Case> cases = {
      {"turning water on", "water", true, true, true, true},
      {"turning water on again", "water", true, true, true, false},
      {"an agent app is not eligible", "claude-code", true, false, false, false},
      {"a paused app keeps the choice unseen", "music", true, true, false, false},
      {"hiding work with me", "work-with-me", false, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto recordedBefore = sink.propertiesOf("desktop_app_menu_visibility_changed").size();

    catalog->setAppInMenu(c.appId, c.visible, "settings");

    const auto stored = appDefaults.dictionary(AppCatalogPreferences::kMenuVisibilityOverridesKey);
    EXPECT_EQ(stored && stored->contains(c.appId), c.stored);
    EXPECT_EQ(catalog->isAppInMenu(c.appId), c.inMenu);
    const auto recorded = sink.propertiesOf("desktop_app_menu_visibility_changed");
    ASSERT_EQ(recorded.size(), recordedBefore + (c.recorded ? 1 : 0));
    if (c.recorded) {
      EXPECT_EQ(recorded.back()["app_id"], c.appId);
      EXPECT_EQ(recorded.back()["visible_in_menu"], c.visible);
      EXPECT_EQ(recorded.back()["source"], "settings");
    }
  }

  catalog->resumeSystemApp("music", "test");
  EXPECT_TRUE(catalog->isAppInMenu("music"));
  EXPECT_EQ(sink.propertiesOf("desktop_app_menu_visibility_changed").size(), 2U);
}

TEST_F(AppCatalogTest, EverydaySettingsRoundHalvesAwayFromZero) {
  apps::TovixAppManifest manifest;
  manifest.settings["interval"] = {.defaultNumber = 20};
  add("water", AppCategory::companions, AppMenuActivation::none, manifest);

  EXPECT_EQ(catalog->everydaySetting("water", "interval"), 20);
  struct Case {
    double stored;
    std::optional<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {2.5, 3}, {-2.5, -3}, {2.4, 2}, {1e30, std::nullopt}, {-9.3e18, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    appSettings.writeSetting("water", "interval", c.stored);
    EXPECT_EQ(catalog->everydaySetting("water", "interval"), c.expected);
  }
  EXPECT_EQ(catalog->everydaySetting("water", "volume"), std::nullopt);
  EXPECT_EQ(catalog->everydaySetting("unknown", "interval"), std::nullopt);
}

}  // namespace
}  // namespace tovix::store
