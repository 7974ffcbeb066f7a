#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/runtime/testing/runtime_fixture.h"
#include "diagnostics/testing/recording_analytics_sink.h"
#include "platform/defaults.h"
#include "platform/paths.h"
#include "store/app_catalog.h"

namespace tovix::store::testing {

// A built-in app of a chosen category and menu wish.
class CatalogApp : public apps::testing::TestApp {
 public:
  CatalogApp(std::string id, apps::AppCategory category, apps::AppMenuActivation activation,
             apps::TovixAppManifest manifest)
      : TestApp(std::move(id), std::move(manifest)), category_(category), activation_(activation) {}

  apps::AppCategory appCategory() const override { return category_; }
  apps::AppMenuActivation menuActivation() const override { return activation_; }
  bool hasActiveSession() const override { return activeSession; }
  std::string stopActionLabel() const override { return "Stop focus"; }

  bool activeSession = false;

 private:
  apps::AppCategory category_;
  apps::AppMenuActivation activation_;
};

// The catalog over a real apps runtime on a manual loop, with recorded
// analytics; the runtime asks the catalog whether an app is paused.
class AppCatalogFixture : public apps::testing::RuntimeFixture {
 protected:
  AppCatalogFixture();

  // (Re)creates the catalog from what the defaults hold, as a new launch does.
  void makeCatalog();
  std::shared_ptr<CatalogApp> add(const std::string& id, apps::AppCategory category,
                                  apps::AppMenuActivation activation = apps::AppMenuActivation::none,
                                  apps::TovixAppManifest manifest = {});
  // The application's built-in apps, by id and category, then a start pass.
  void addBuiltInApps();
  // The lifecycle events as "<app id> <active> <source>".
  std::vector<std::string> lifecycleEvents() const;
  // The list stored under `key`, empty when none is stored.
  std::vector<std::string> storedIds(const char* key) const;

  static dashboard::DesktopSetupGate setupRequired() { return {}; }
  static dashboard::DesktopSetupGate setupComplete() {
    return {.completedVersion = dashboard::DesktopSetupGate::kCurrentSetupVersion, .isSignedIn = true, .userId = "u1"};
  }

  platform::Defaults appDefaults{home.path() / "app.json", loop.clock()};
  platform::Defaults standardDefaults{home.path() / "standard.json", loop.clock()};
  platform::Paths paths{home.path()};
  diagnostics::testing::RecordingAnalyticsSink sink;
  diagnostics::AnalyticsService analytics{
      {.appDefaults = appDefaults, .paths = paths, .sink = sink, .main = loop, .clock = loop.clock()}};
  AppSettings appSettings{standardDefaults, [](const std::string&, const std::string&) {}};

  dashboard::DesktopSetupGate gate = setupComplete();
  std::set<std::string> allowed;
  std::function<const std::set<std::string>&()> allowance = [this]() -> const std::set<std::string>& {
    return allowed;
  };
  bool runtimeMissing = false;
  std::optional<std::string> updateVersion;
  std::vector<std::string> clearedAgentStates;
  std::unique_ptr<AppCatalog> catalog;
};

}  // namespace tovix::store::testing
