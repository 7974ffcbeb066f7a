#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "apps/model/settings_context.h"
#include "apps/model/tovix_app_setting_schema.h"
#include "apps/model/tovix_system_app.h"
#include "platform/defaults.h"
#include "platform/lifetime_guard.h"
#include "platform/sequence_checker.h"
#include "platform/signal.h"

namespace tovix::store {

// The values of the built-in apps' settings. Each is kept as the JSON text of
// one value under "appSettings.<app id>.<name>" in the standard defaults;
// values written during this run are also kept in memory and read first, so
// a change made to the defaults behind our back does not reach a running app.
// Reads never fail: a missing, undecodable or mistyped value gives the
// schema's default. Main thread only.
class AppSettings {
 public:
  static constexpr std::string_view kKeyPrefix = "appSettings.";

  using Value = std::variant<bool, double, std::string>;
  // Tells the running app with this id that its setting `name` changed.
  using SettingChanged = std::function<void(const std::string& appId, const std::string& name)>;

  AppSettings(platform::Defaults& standardDefaults, SettingChanged tellRunningApp);
  AppSettings(const AppSettings&) = delete;
  AppSettings& operator=(const AppSettings&) = delete;

  static std::string key(std::string_view appId, std::string_view name);

  // The schema's default (false, "" or 0 when it has none) stands in for a
  // value that is missing or not of the reader's kind. A stored number is held
  // to the schema's bounds; a default number is returned as it is.
  bool settingBool(const std::string& appId, const std::string& name, const apps::TovixAppSettingSchema& schema) const;
  double settingNumber(const std::string& appId, const std::string& name,
                       const apps::TovixAppSettingSchema& schema) const;
  std::string settingString(const std::string& appId, const std::string& name,
                            const apps::TovixAppSettingSchema& schema) const;

  // Stores the value and tells the app. A number JSON cannot hold (infinite or
  // NaN) changes nothing and nobody is told.
  void writeSetting(const std::string& appId, const std::string& name, const Value& value);

  // The app's schemas with readers and writers bound to its id. They outlive
  // this object safely: once it is gone, reads give false, 0 or "" and writes
  // do nothing. A name without a schema reads as false, 0 or ""; writes are
  // not checked against the schema.
  apps::SettingsContext makeSettingsContext(const apps::TovixSystemApp& app);

  // Fires after a write changed a value held in memory.
  platform::Signal<>& changed() { return changed_; }

 private:
  std::optional<std::string> rawSetting(const std::string& appId, const std::string& name) const;

  platform::Defaults& standardDefaults_;
  SettingChanged tellRunningApp_;
  std::map<std::string, std::map<std::string, std::string>> settingsOverridesByAppId_;
  platform::Signal<> changed_;
  platform::SequenceChecker sequence_{"AppSettings"};
  platform::LifetimeGuard lifetime_;
};

}  // namespace tovix::store
