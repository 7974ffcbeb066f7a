#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/defaults.h"
#include "platform/notification_center.h"
#include "store/app_settings.h"
#include "store/app_store_module.h"
#include "store/app_store_surroundings.h"
#include "store/desktop_setup_record.h"
#include "store/mascot_pause.h"

namespace tovix::store {

// The user's defaults and what is read straight from them: the apps'
// settings, the setup record, the mascot's pause; and the program's
// notification center.
class SettingsModule : public AppStoreModule {
 public:
  // The setting that names where the web service is: https, or http to a
  // loopback address. Without one nothing is sent to it.
  static constexpr const char* kWebServiceOriginKey = "web_service_origin";

  explicit SettingsModule(const AppStoreSurroundings& surroundings);

  platform::Defaults& appDefaults() { return *appDefaults_; }
  // The legacy suite the one-time cleanup empties.
  platform::Defaults& standardDefaults() { return *standardDefaults_; }
  AppSettings& appSettings() { return appSettings_; }
  DesktopSetupRecord& setupRecord() { return setupRecord_; }
  MascotPause& mascotPause() { return mascotPause_; }
  platform::NotificationCenter& notifications() { return notifications_; }
  std::optional<std::string> webServiceOrigin() const { return appDefaults_->string(kWebServiceOriginKey); }
  // Stores a user default from any thread, on the main loop.
  std::function<void(const std::string& key, bool value)> defaultsSetter() const;

  // Tells the running app that one of its settings changed; the apps module
  // fills it once the runtime is built.
  std::function<void(const std::string& appId, const std::string& name)> appSettingChanged;

 private:
  platform::Executor& main_;
  // Shared so that work queued for later can tell whether it is still there.
  std::shared_ptr<platform::Defaults> appDefaults_;
  std::unique_ptr<platform::Defaults> standardDefaults_;
  MascotPause mascotPause_;
  AppSettings appSettings_;
  DesktopSetupRecord setupRecord_;
  platform::NotificationCenter notifications_;
};

}  // namespace tovix::store
