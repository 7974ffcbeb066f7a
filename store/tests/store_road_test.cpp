#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "account/auth_service.h"
#include <nlohmann/json.hpp>
#include "platform/application_notifications.h"
#include "store/tests/app_road_fixture.h"
#include "platform/defaults.h"
#include "store/native_apps_only_migration.h"

namespace tovix::store {
namespace {

namespace fs = std::filesystem;

// A home that ran apps of the user's own under an earlier version: a package
// in the application's data and preferences naming it.
class CustomAppsHomeRoad : public AppRoadFixture {
 protected:
  CustomAppsHomeRoad()
      : AppRoadFixture({.prepareHome = [](const fs::path& home) {
          const platform::Paths paths{home};
          const fs::path package =
              paths.appDataFolder() / store::NativeAppsOnlyMigration::kInstalledPackagesFolder / "dice";
          fs::create_directories(package);
          std::ofstream(package / store::NativeAppsOnlyMigration::kManifestFile) << "{}";
          platform::ManualClock clock;
          platform::Defaults::appSuite(paths, clock)
              ->set("pausedAppIds", platform::DefaultsValue::Array{std::string("dice"), std::string("water")});
        }}) {}
};

TEST_F(CustomAppsHomeRoad, TheLaunchDropsTheirPreferencesKeepsTheirFilesAndTellsTheUser) {
  EXPECT_TRUE(runtime->customAppsNoticeDue());
  const auto paused = runtime->appDefaults().object("pausedAppIds");
  ASSERT_TRUE(paused);
  EXPECT_EQ(*paused, platform::DefaultsValue(platform::DefaultsValue::Array{std::string("water")}));
  EXPECT_TRUE(fs::exists(paths.appDataFolder() / store::NativeAppsOnlyMigration::kInstalledPackagesFolder / "dice"));
}

using MascotPauseRoad = AppRoadFixture;

TEST_F(MascotPauseRoad, APauseOutlivesTheRunningProgram) {
  runtime->mascotPause().markPaused(true);
  runtime->stop();
  runtime.reset();
  runtime.emplace(standIns.surroundings(loop, loop.clock(), paths, panels, port));
  EXPECT_TRUE(runtime->mascotPause().pausedSince());
  EXPECT_TRUE(runtime->mascotPause().pausedFlow());
  EXPECT_FALSE(runtime->customAppsNoticeDue());
}

using AppSettingsRoad = AppRoadFixture;

TEST_F(AppSettingsRoad, TheWaterAppReadsTheIntervalTheUserSetWithinItsBounds) {
  const auto& apps = runtime->apps().manager().registeredApps();
  const auto water = std::find_if(apps.begin(), apps.end(), [](const auto& app) { return app->id() == "water"; });
  ASSERT_NE(water, apps.end());
  EXPECT_EQ(runtime->appSettings().makeSettingsContext(**water).number("intervalMinutes"), 45);

  runtime->appSettings().writeSetting("water", "intervalMinutes", 90.0);
  EXPECT_EQ(runtime->appSettings().makeSettingsContext(**water).number("intervalMinutes"), 90);
  runtime->appSettings().writeSetting("water", "intervalMinutes", 1000.0);
  EXPECT_EQ(runtime->appSettings().makeSettingsContext(**water).number("intervalMinutes"), 240);
}

// The signed-in account has one mascot from the marketplace installed.
class InstalledMascotRoad : public AppRoadFixture {
 protected:
  static constexpr const char* kMascotId = "11111111-1111-4111-8111-111111111111";
  InstalledMascotRoad()
      : AppRoadFixture({.prepareHome = [](const fs::path& home) {
          const auto folder = home / ".local/share/tovix-desktop" / kUserId;
          fs::create_directories(folder);
          std::ofstream(folder / "mascots.json")
              << nlohmann::json::array({{{"savedMascotSchemaVersion", 2},
                                         {"id", kMascotId},
                                         {"name", "Cat"},
                                         {"config", {{"name", "Cat"}}},
                                         {"addedAt", 10},
                                         {"listingId", "L1"}}})
                     .dump();
        }}) {}
};

TEST_F(InstalledMascotRoad, TheAccountsMascotBecomesActiveAndTheChoiceIsKeptForTheAccount) {
  const auto* preferred = runtime->activeMascot().preferredAllowedMascotForActivation();
  ASSERT_NE(preferred, nullptr);
  runtime->activeMascot().setActiveMascotId(preferred->id);
  EXPECT_EQ(runtime->appDefaults().string(std::string("activeMascotId.") + kUserId), kMascotId);
}

TEST_F(AppRoadFixture, AnnouncedTerminationStopsTheStoreOnce) {
  EXPECT_TRUE(runtime->isReady());
  runtime->start();
  runtime->notifications().post(platform::kApplicationWillTerminateNotification);
  ASSERT_TRUE(pumpUntil(
      [&] { return runtime->server().lifecycleState() == server::LocalServer::LifecycleState::stopped; }));
  EXPECT_FALSE(std::filesystem::exists(paths.tovixHome() / "port"));
  runtime->start();
  EXPECT_EQ(runtime->server().lifecycleState(), server::LocalServer::LifecycleState::stopped) << "the store runs once";
}

// Every road's home was signed in on its last run: the credential in the
// secret store, the account's id in the defaults. This one also cached the
// account's profile.
class SignedInHomeRoad : public AppRoadFixture {
 protected:
  SignedInHomeRoad()
      : AppRoadFixture({.prepareHome = [](const fs::path& home) {
          const platform::Paths paths{home};
          platform::ManualClock clock;
          platform::Defaults::appSuite(paths, clock)
              ->set(account::AuthService::kUserEmailKey, std::string("ada@example.com"));
        }}) {}
};

TEST_F(SignedInHomeRoad, StartsSignedInAndKeepsTheSessionWithoutAWebService) {
  EXPECT_TRUE(runtime->auth().isSignedIn());
  EXPECT_EQ(runtime->auth().userEmail(), "ada@example.com");
  // The launch check found no web service address: the session stays.
  loop.runPending();
  EXPECT_TRUE(runtime->auth().isSignedIn());
  EXPECT_EQ(runtime->appDefaults().string(account::AuthService::kUserIdKey), kUserId);
  EXPECT_TRUE(std::none_of(standIns.http.requests.begin(), standIns.http.requests.end(), [](const auto& request) {
    return request.url.find("/api/desktop/me") != std::string::npos;
  }));
}

}  // namespace
}  // namespace tovix::store
