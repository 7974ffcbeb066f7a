#include "store/tests/app_catalog_fixture.h"

namespace tovix::store::testing {

using apps::AppCategory;
using apps::AppMenuActivation;

AppCatalogFixture::AppCatalogFixture() {
  appDefaults.set(diagnostics::AnalyticsService::optInKey, true);
  makeCatalog();
  remakeManager([this](apps::AppRuntimeManager::Arguments& arguments) {
    arguments.isPausedAppId = [this](const std::string& appId) { return catalog->isPaused(appId); };
  });
}

void AppCatalogFixture::makeCatalog() {
  catalog = std::make_unique<AppCatalog>(AppCatalog::Dependencies{
      .appDefaults = appDefaults,
      .appSettings = appSettings,
      .analytics = analytics,
      .runtimeManager = [this] { return runtimeMissing ? nullptr : manager.get(); },
      .setupGate = [this] { return gate; },
      .setupAllowedDeveloperAppIds = [this]() -> const std::set<std::string>& { return allowance(); },
      .clearActiveAgentState = [this](const std::string& appId) { clearedAgentStates.push_back(appId); },
      .availableUpdateVersion = [this] { return updateVersion; },
  });
}

std::shared_ptr<CatalogApp> AppCatalogFixture::add(const std::string& id, AppCategory category,
                                                   AppMenuActivation activation, apps::TovixAppManifest manifest) {
  auto app = std::make_shared<CatalogApp>(id, category, activation, std::move(manifest));
  manager->registerApp(app);
  return app;
}

void AppCatalogFixture::addBuiltInApps() {
  for (const char* id : {"claude-code", "codex", "cursor", "grok-build", "hermes", "kimi-code", "opencode"})
    add(id, AppCategory::agents);
  for (const char* id : {"break", "music", "reminders", "system-health", "water"}) add(id, AppCategory::companions);
  add("work-with-me", AppCategory::companions, AppMenuActivation::open);
  add("tovix-core", AppCategory::core);
  for (const char* id : {"tovix-updates", "pim-personality"}) add(id, AppCategory::other);
  startPass();
}

std::vector<std::string> AppCatalogFixture::lifecycleEvents() const {
  std::vector<std::string> events;
  for (const auto& properties : sink.propertiesOf("desktop_app_lifecycle_changed")) {
    events.push_back(properties["app_id"].get<std::string>() +
                     (properties["active"].get<bool>() ? " true " : " false ") +
                     properties["source"].get<std::string>());
  }
  return events;
}

std::vector<std::string> AppCatalogFixture::storedIds(const char* key) const {
  std::vector<std::string> ids;
  for (const auto& element : appDefaults.array(key).value_or(platform::DefaultsValue::Array{}))
    ids.push_back(*element.get<std::string>());
  return ids;
}

}  // namespace tovix::store::testing
