#pragma once

#include <functional>
#include <map>
#include <string>

#include "apps/model/tovix_app_setting_schema.h"

namespace tovix::apps {

// An app's typed settings, as its manifest declares them.
struct SettingsContext {
  std::map<std::string, TovixAppSettingSchema> schema;
  std::function<bool(const std::string& name)> boolValue;
  std::function<double(const std::string& name)> number;
  std::function<std::string(const std::string& name)> string;
  std::function<void(const std::string& name, bool)> setBool;
  std::function<void(const std::string& name, double)> setNumber;
  std::function<void(const std::string& name, const std::string&)> setString;

  // No settings: false, 0 and the empty text for every name; setters do nothing.
  static const SettingsContext& noop();
};

}  // namespace tovix::apps
