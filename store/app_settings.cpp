#include "store/app_settings.h"

#include <cmath>
#include <utility>

#include "platform/json_encoder_text.h"
#include "platform/json_text.h"

namespace tovix::store {

namespace {

using Schemas = std::map<std::string, apps::TovixAppSettingSchema>;

template <class Result>
using ReadSetting = Result (AppSettings::*)(const std::string&, const std::string&,
                                            const apps::TovixAppSettingSchema&) const;

// A context reader: false, 0 or "" once the settings are gone or for a name
// the app declares no schema for.
template <class Result>
std::function<Result(const std::string&)> contextReader(platform::LifetimeGuard::Entry entry, AppSettings* settings,
                                                        std::string appId, std::shared_ptr<const Schemas> schemas,
                                                        ReadSetting<Result> read) {
  return [entry = std::move(entry), settings, appId = std::move(appId), schemas = std::move(schemas),
          read](const std::string& name) {
    const auto schema = schemas->find(name);
    if (!entry.enter() || schema == schemas->end()) return Result{};
    return (settings->*read)(appId, name, schema->second);
  };
}

template <class Argument>
std::function<void(const std::string&, Argument)> contextWriter(platform::LifetimeGuard::Entry entry,
                                                                AppSettings* settings, std::string appId) {
  return [entry = std::move(entry), settings, appId = std::move(appId)](const std::string& name, Argument value) {
    if (entry.enter()) settings->writeSetting(appId, name, AppSettings::Value(value));
  };
}

}  // namespace

AppSettings::AppSettings(platform::Defaults& standardDefaults, SettingChanged tellRunningApp)
    : standardDefaults_(standardDefaults), tellRunningApp_(std::move(tellRunningApp)) {}

std::string AppSettings::key(std::string_view appId, std::string_view name) {
  std::string key(kKeyPrefix);
  key.append(appId).append(".").append(name);
  return key;
}

std::optional<std::string> AppSettings::rawSetting(const std::string& appId, const std::string& name) const {
  sequence_.check();
  if (const auto app = settingsOverridesByAppId_.find(appId); app != settingsOverridesByAppId_.end()) {
    if (const auto value = app->second.find(name); value != app->second.end()) return value->second;
  }
  return standardDefaults_.string(key(appId, name));
}

bool AppSettings::settingBool(const std::string& appId, const std::string& name,
                              const apps::TovixAppSettingSchema& schema) const {
  const auto raw = rawSetting(appId, name);
  const auto value = raw ? platform::parseJson(*raw) : std::nullopt;
  if (value && value->is_boolean()) return value->get<bool>();
  return schema.defaultBoolean.value_or(false);
}

double AppSettings::settingNumber(const std::string& appId, const std::string& name,
                                  const apps::TovixAppSettingSchema& schema) const {
  const auto raw = rawSetting(appId, name);
  const auto value = raw ? platform::parseJson(*raw) : std::nullopt;
  if (!value || !value->is_number()) return schema.defaultNumber.value_or(0);
  auto number = value->get<double>();
  if (schema.minValue && number <= *schema.minValue) number = *schema.minValue;
  if (schema.maxValue && *schema.maxValue < number) number = *schema.maxValue;
  return number;
}

std::string AppSettings::settingString(const std::string& appId, const std::string& name,
                                       const apps::TovixAppSettingSchema& schema) const {
  const auto raw = rawSetting(appId, name);
  const auto value = raw ? platform::parseJson(*raw) : std::nullopt;
  if (value && value->is_string()) return value->get<std::string>();
  return schema.defaultString.value_or("");
}

void AppSettings::writeSetting(const std::string& appId, const std::string& name, const Value& value) {
  sequence_.check();
  if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number)) return;
  auto text = platform::encoderText(std::visit([](const auto& v) { return nlohmann::json(v); }, value));
  standardDefaults_.set(key(appId, name), text);
  auto& held = settingsOverridesByAppId_[appId][name];
  if (held != text) {
    held = std::move(text);
    changed_.emit();
  }
  if (tellRunningApp_) tellRunningApp_(appId, name);
}

apps::SettingsContext AppSettings::makeSettingsContext(const apps::TovixSystemApp& app) {
  sequence_.check();
  auto appId = app.id();
  auto schemas = std::make_shared<const Schemas>(app.manifest().settings);
  return apps::SettingsContext{
      .schema = *schemas,
      .boolValue = contextReader<bool>(lifetime_.entry(), this, appId, schemas, &AppSettings::settingBool),
      .number = contextReader<double>(lifetime_.entry(), this, appId, schemas, &AppSettings::settingNumber),
      .string = contextReader<std::string>(lifetime_.entry(), this, appId, schemas, &AppSettings::settingString),
      .setBool = contextWriter<bool>(lifetime_.entry(), this, appId),
      .setNumber = contextWriter<double>(lifetime_.entry(), this, appId),
      .setString = contextWriter<const std::string&>(lifetime_.entry(), this, appId),
  };
}

}  // namespace tovix::store
