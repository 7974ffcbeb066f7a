#include "store/settings_module.h"

#include "account/app_defaults.h"
#include "platform/executor.h"

namespace tovix::store {

namespace {

std::unique_ptr<platform::Defaults> openAppDefaults(const platform::Paths& paths, const platform::Clock& clock) {
  auto defaults = platform::Defaults::appSuite(paths, clock);
  account::registerAppDefaults(*defaults);
  return defaults;
}

}  // namespace

SettingsModule::SettingsModule(const AppStoreSurroundings& surroundings)
    : main_(surroundings.main),
      appDefaults_(openAppDefaults(surroundings.paths, surroundings.clock)),
      standardDefaults_(platform::Defaults::standard(surroundings.paths, surroundings.clock)),
      mascotPause_(*appDefaults_, surroundings.clock),
      appSettings_(*standardDefaults_,
                   [this](const std::string& appId, const std::string& name) {
                     if (appSettingChanged) appSettingChanged(appId, name);
                   }),
      setupRecord_(*appDefaults_) {}

std::function<void(const std::string& key, bool value)> SettingsModule::defaultsSetter() const {
  return [&main = main_, defaults = std::weak_ptr<platform::Defaults>(appDefaults_)](const std::string& key,
                                                                                      bool value) {
    main.post([defaults, key, value] {
      if (const auto stored = defaults.lock()) stored->set(key, value);
    });
  };
}

}  // namespace tovix::store
