#include "apps/runtime/testing/runtime_fixture.h"

namespace tovix::apps::testing {

RuntimeFixture::RuntimeFixture(std::shared_ptr<AppRuntimeSurfaceRouting> surfaces) {
  remakeManager([](AppRuntimeManager::Arguments&) {}, std::move(surfaces));
}

void RuntimeFixture::remakeManager(const std::function<void(AppRuntimeManager::Arguments&)>& adjust,
                                   std::shared_ptr<AppRuntimeSurfaceRouting> surfaces) {
  if (manager) manager->stop();
  AppRuntimeManager::Arguments arguments{
      .main = loop,
      .clock = loop.clock(),
      .appSupportDir = home.path() / "support",
      .claudeAccounts = claudeAccounts,
      .controlPorts = AppRuntimeControlPorts::over(control, speech, haptics),
      .interactionCoordinator = control.interactionCoordinator(),
      .currentSessionActivity =
          [this](agents::AgentSource source) {
            activityAsked.push_back(source);
            return std::vector<agents::AgentSessionActivity>{};
          },
      .connectorRegistry = registry,
      .isPausedAppId = [this](const std::string& id) { return pausedIds.count(id) > 0; },
      .isMascotPaused = [this] { return mascotPaused; },
      .surfaces = std::move(surfaces),
  };
  adjust(arguments);
  manager = AppRuntimeManager::make(std::move(arguments));
}

RuntimeFixture::~RuntimeFixture() { manager->stop(); }

void RuntimeFixture::startPass() {
  const auto context = manager->prepareStartContext(bus);
  for (const auto& app : std::vector(manager->registeredApps())) manager->startRegisteredApp(app, context);
}

std::shared_ptr<TestApp> RuntimeFixture::registerApp(std::string id, TovixAppManifest manifest) {
  auto app = std::make_shared<TestApp>(std::move(id), std::move(manifest));
  manager->registerApp(app);
  return app;
}

std::vector<std::string> RuntimeFixture::lifecycle(const std::string& appId) {
  std::vector<std::string> states;
  for (const auto& record : timeline.records("app.lifecycle.changed")) {
    if (record.value("app_id", "") != appId) continue;
    auto state = record["details"]["state"].get<std::string>();
    if (record.contains("reason")) state += "/" + record["reason"].get<std::string>();
    states.push_back(std::move(state));
  }
  return states;
}

std::shared_ptr<agents::testing::FakeHookConnector> RuntimeFixture::addConnector(const std::string& id) {
  auto connector = std::make_shared<agents::testing::FakeHookConnector>(id, std::vector<std::string>{id});
  registry->registerConnector(connector);
  return connector;
}

void RuntimeFixture::publishRaw(const std::string& name, std::optional<mascot::ConditionValue> value,
                                mascot::MascotInputStage stage) {
  bus->publish({.timestamp = loop.clock().now(), .stage = stage, .name = name, .value = value});
}

}  // namespace tovix::apps::testing
